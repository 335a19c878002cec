#pragma once
// "必点！把代码写入到总变量": a generator window's script box is collected into ExportBuffer a
// part at a time. A press adds only what was added to the box since the last press; when the
// part already collected was edited since, the user chooses between collecting the whole box
// again and collecting only the lines that are new. The press says what it collected.

#include <QString>

namespace tf {

class FormWindow;

// Makes the window's declared keep button collect its script box that way; closing the window
// with "写入总变量并关闭" collects the same way.
void collectScriptBoxOnKeep(FormWindow& f);

}  // namespace tf
