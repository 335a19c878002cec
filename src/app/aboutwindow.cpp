// AboutWindow: the program's picture and its version.

#include "ui/formwindow.h"
#include "ui/registry.h"

namespace tf {
namespace {

// The declaration is built on the first call and shared after that: a title, two sizes, and a
// picture above a label carrying the version.
const FormDeclaration& aboutForm() {
  static const FormDeclaration declaration{
      "AboutWindow",
      "关于",
      323,
      466,
      {
          picture("图片框1", ":/assets/about.png", 16, 16, 296, 304),
          label("标签1", "\r\n\r\n\r\n\r\n\r\nTessaform，版本号：1.0.1.4\r\n\r\n\r\n", 8, 336, 296,
                40),
      }};
  return declaration;
}

// Registers the builder under "AboutWindow", the name windows are looked up by, with no third
// argument.
const WindowRegistration registration("AboutWindow", &aboutForm, nullptr);

}  // namespace
}  // namespace tf
