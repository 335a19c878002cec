// Members the test mod gives CraftTweaker's item stacks.
package testmod;

import crafttweaker.annotations.ZenRegister;
import crafttweaker.api.item.IItemStack;
import stanhebben.zenscript.annotations.ZenExpansion;
import stanhebben.zenscript.annotations.ZenGetter;
import stanhebben.zenscript.annotations.ZenMethod;
import stanhebben.zenscript.annotations.ZenMethodStatic;

@ZenRegister
@ZenExpansion("crafttweaker.item.IItemStack")
public class MachineExpansion {
  @ZenMethod
  public static IItemStack charged(IItemStack stack, int energy) { return stack; }

  @ZenGetter("machinePower")
  public static int power(IItemStack stack) { return 0; }

  @ZenMethodStatic
  public static IItemStack emptyBattery() { return null; }
}
