// A stand-in of Forge's annotation of this name, for the test jars.
package net.minecraftforge.fml.common;

import java.lang.annotation.Retention;
import java.lang.annotation.RetentionPolicy;

@Retention(RetentionPolicy.RUNTIME)
public @interface Mod {
  String modid();
  String name() default "";
}
