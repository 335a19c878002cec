// A script class without @ZenRegister: the game does not register it.
package testmod;

import stanhebben.zenscript.annotations.ZenClass;
import stanhebben.zenscript.annotations.ZenMethod;

@ZenClass("mods.testmod.Hidden")
public class Unregistered {
  @ZenMethod
  public static void nothing() {}
}
