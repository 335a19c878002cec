// A script type with every kind of member the game registers.
package testmod;

import crafttweaker.annotations.ZenRegister;
import crafttweaker.api.item.IItemStack;
import java.util.List;
import java.util.Map;
import stanhebben.zenscript.annotations.OperatorType;
import stanhebben.zenscript.annotations.Optional;
import stanhebben.zenscript.annotations.ZenCaster;
import stanhebben.zenscript.annotations.ZenClass;
import stanhebben.zenscript.annotations.ZenConstructor;
import stanhebben.zenscript.annotations.ZenGetter;
import stanhebben.zenscript.annotations.ZenMemberGetter;
import stanhebben.zenscript.annotations.ZenMethod;
import stanhebben.zenscript.annotations.ZenOperator;
import stanhebben.zenscript.annotations.ZenProperty;
import stanhebben.zenscript.annotations.ZenSetter;

@ZenRegister
@ZenClass("mods.testmod.Machine")
public class Machine implements IHasEnergy {
  @ZenProperty public int speed;
  @ZenProperty public final String label = "";

  @ZenConstructor
  public Machine(String name) {}

  @ZenMethod
  public static void addRecipe(IItemStack output, IItemStack input, @Optional("200") int time,
                               @Optional(valueBoolean = true) boolean shapeless) {}

  @ZenMethod("remove")
  public static void removeRecipe(IItemStack output) {}

  @ZenMethod
  public static List<IItemStack> outputs() { return null; }

  @ZenMethod
  public Map<String, IItemStack> byName() { return null; }

  @ZenGetter
  public static String version() { return ""; }

  @ZenSetter("name")
  public void setName(String name) {}

  @ZenGetter("name")
  public String getName() { return ""; }

  public int getSpeed() { return speed; }

  @ZenOperator(OperatorType.ADD)
  public Machine add(Machine other) { return this; }

  @ZenMemberGetter
  public String member(String key) { return key; }

  @ZenCaster
  public String asString() { return ""; }

  @Override
  public void charge(int amount) {}

  // Not annotated: no script member.
  public void internal() {}
}
