// An interface whose script members the machine inherits.
package testmod;

import stanhebben.zenscript.annotations.ZenGetter;
import stanhebben.zenscript.annotations.ZenMethod;

public interface IHasEnergy {
  @ZenGetter("energy")
  default int getEnergy() { return 0; }

  @ZenMethod
  default void drain(int amount, boolean simulate) {}

  // Overridden by the machine without the annotation: no member of it.
  @ZenMethod
  default void charge(int amount) {}
}
