// The test mod's main class: Forge finds its mod id here.
package testmod;

import net.minecraftforge.fml.common.Mod;

@Mod(modid = "testmod", name = "Test Mod")
public class TestMod {}
