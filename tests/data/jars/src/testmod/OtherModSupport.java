// Registered only when the pack has the mod "othermod".
package testmod;

import crafttweaker.annotations.ModOnly;
import crafttweaker.annotations.ZenRegister;
import stanhebben.zenscript.annotations.ZenClass;
import stanhebben.zenscript.annotations.ZenMethod;

@ZenRegister
@ModOnly("othermod")
@ZenClass("mods.othermod.Grinder")
public class OtherModSupport {
  @ZenMethod
  public static void grind(String what) {}
}
