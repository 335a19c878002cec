// A stand-in of ZenScript's annotation of this name, for the test jars.
package stanhebben.zenscript.annotations;

import java.lang.annotation.Retention;
import java.lang.annotation.RetentionPolicy;

@Retention(RetentionPolicy.RUNTIME)
public @interface Optional {
  Class<?> methodClass() default Optional.class;
  String value() default "";
  String methodName() default "getValue";
  long valueLong() default 0L;
  boolean valueBoolean() default false;
  double valueDouble() default 0.0d;
}
