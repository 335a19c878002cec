// A mod without script classes; its mod id comes from its mcmod.info.
package othermod;

public class OtherMod {}
