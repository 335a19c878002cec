// A stand-in of CraftTweaker's annotation of this name, for the test jars.
package crafttweaker.annotations;

import java.lang.annotation.Retention;
import java.lang.annotation.RetentionPolicy;

@Retention(RetentionPolicy.RUNTIME)
public @interface ModOnly {
  String value();
}
