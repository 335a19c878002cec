// A stand-in of ZenScript's annotation of this name, for the test jars.
package stanhebben.zenscript.annotations;

import java.lang.annotation.Retention;
import java.lang.annotation.RetentionPolicy;

@Retention(RetentionPolicy.RUNTIME)
public @interface ZenConstructor {

}
