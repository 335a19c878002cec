// A stand-in of CraftTweaker's item stack type, for compiling the test mod (the API's own comes
// from CraftTweaker's jar).
package crafttweaker.api.item;

public interface IItemStack {}
