// ExportWindow and JsonExportWindow: write ExportBuffer to a file the user names. One family:
// the two differ only in their declarations, suffix, what they remember of the path and the box
// the collected text is edited in.

#include <QCoreApplication>
#include <QDir>

#include "export/writequestion.h"
#include "forms/files.h"
#include "forms/text.h"
#include "forms/values.h"
#include "ui/formwindow.h"
#include "ui/platform.h"
#include "ui/registry.h"

namespace tf {
namespace {

struct ExportKind {
  const char* suffix;
  bool remembersPath;  // ExportWindow keeps the chosen path in LastExportPath
  // Whether the file may be written: a broken one only when the user says so; a note (the
  // lines were written before) is asked about even when the file is sound.
  bool (*confirm)(QWidget* parent, const QByteArray& bytes, const QString& note);
  const char* editor;  // the window that shows the collected text for editing
};

// The collected text's row sits below the declared controls: how many lines will be written,
// and the buttons that show them for editing and empty them.
void addCollectedRow(FormDeclaration& d, int y) {
  d.controls.push_back(label("收集行数", "", 128, y + 4, 232, 20));
  d.controls.push_back(button("查看编辑", "查看/编辑", 368, y, 104, 24));
  d.controls.push_back(button("清空", "清空", 480, y, 104, 24));
}

const FormDeclaration& exportForm() {
  static const FormDeclaration declaration = [] {
    FormDeclaration d{"ExportWindow",
                      "导出",
                      598,
                      121,
                      {
                          button("添加一个配方2", "写入脚本到", 8, 16, 112, 48),
                          edit("编辑框4", "", 128, 16, 456, 40).enterPresses("添加一个配方2"),
                          button("添加一个配方1", "选择文件", 8, 64, 112, 24),
                          progress("进度条1", 128, 64, 456, 16),
                          fileDialog("通用对话框1", "ZenScript脚本|*.zs", 608, 56, 40, 24),
                      }};
    addCollectedRow(d, 88);
    return d;
  }();
  return declaration;
}

const FormDeclaration& jsonExportForm() {
  static const FormDeclaration declaration = [] {
    FormDeclaration d{"JsonExportWindow",
                      "",
                      597,
                      112,
                      {
                          button("添加一个配方2", "写入脚本到", 8, 8, 112, 48),
                          edit("编辑框4", "", 128, 8, 456, 40).enterPresses("添加一个配方2"),
                          button("添加一个配方1", "选择文件", 8, 56, 112, 24),
                          progress("进度条1", 128, 56, 456, 16),
                          fileDialog("通用对话框1", "JSON|*.json\r\n", 640, 40, 40, 24),
                      }};
    addCollectedRow(d, 80);
    return d;
  }();
  return declaration;
}

// The collected text in a box of its own: "保存" puts the box back into ExportBuffer; closing
// with changes not saved asks first, as a generator window does.
FormDeclaration collectedForm(const char* windowName, unsigned boxOptions) {
  FormDeclaration d{windowName,
                    "总变量中的内容",
                    760,
                    520,
                    {
                        memo("编辑框1", "", 8, 8, 744, 456, kScrollV | kScrollH | boxOptions),
                        button("保存", "保存到总变量", 512, 472, 120, 40),
                        button("关闭", "关闭", 640, 472, 112, 40),
                    },
                    "编辑框1",
                    "保存"};
  return d;
}

const FormDeclaration& collectedScriptForm() {
  static const FormDeclaration declaration = collectedForm("CollectedScriptWindow", kScript);
  return declaration;
}

const FormDeclaration& collectedJsonForm() {
  static const FormDeclaration declaration = collectedForm("CollectedJsonWindow", kNoOption);
  return declaration;
}

void setupCollected(FormWindow& f) {
  f.setText("编辑框1", fromBytes(values().exportBuffer));
  f.markScriptKept();
  f.onClick("保存", [&f] {
    values().exportBuffer = toBytes(f.text("编辑框1"));
    f.close();
  });
  f.onClick("关闭", [&f] { f.close(); });
}

void showCollectedCount(FormWindow& f) {
  const qsizetype lines = countLines(fromBytes(values().exportBuffer));
  f.setText("收集行数", QCoreApplication::translate("ExportWindow", "将写入 %n 行", nullptr,
                                                    int(qMin<qsizetype>(lines, INT_MAX))));
}

void choose(FormWindow& f, const ExportKind& kind) {
  // A cancelled dialog leaves the box as it was.
  QString chosen = f.chooseFile("通用对话框1");
  if (chosen.isEmpty()) return;
  // The suffix is looked for in the file's own name: "pack.zs-scripts/recipes" still gets one.
  const QString suffix = QString::fromUtf8(kind.suffix);
  if (!fileNameContains(chosen, suffix)) chosen += suffix;
  f.setText("编辑框4", chosen);
  if (kind.remembersPath) values().lastExportPath = chosen;
}

// Why the path names no file this window should write, in words a user can act on; empty when
// it may be written. A relative path would land in whatever folder the program was started
// from, and a name that is only the suffix makes a hidden file nobody looks for.
QString unusablePath(const QString& path) {
  if (path.isEmpty()) return QCoreApplication::translate("ExportWindow", "没有填写文件路径");
  const QString problem = pathProblem(path);
  if (!problem.isEmpty()) return problem;
  if (QDir::isRelativePath(path))
    return QCoreApplication::translate("ExportWindow",
                                       "这不是完整的路径，请从根目录开始填写，或者用“选择文件”");
  const QString name = path.mid(path.lastIndexOf(u'/') + 1);
  if (name.isEmpty() || name == u".zs" || name == u".json" || name == u"." || name == u"..")
    return QCoreApplication::translate("ExportWindow", "路径中没有文件名");
  return {};
}

void refuse(FormWindow& f, const QString& path, const QString& why) {
  message(&f, QCoreApplication::translate("ExportWindow", "写入失败：%1\r\n%2").arg(path, why),
          kMessageWarning);
}

// A write that cannot happen is reported as such, never as done; the target keeps its bytes.
// A pasted path loses the blanks and line breaks at its ends; one that still holds a line break
// or another control character names no file a user meant, and nothing is written.
void write(FormWindow& f, const ExportKind& kind) {
  f.setProgress("进度条1", 0);
  const QString path = trimmedPath(f.text("编辑框4"));
  const QString unusable = unusablePath(path);
  if (!unusable.isEmpty()) return refuse(f, path, unusable);
  ProgramValues& v = values();
  QString note;
  if (!v.exportBufferWrittenTo.isEmpty() && v.exportBufferWrittenTo != path &&
      v.exportBufferWritten == v.exportBuffer && !v.exportBuffer.isEmpty())
    note = QCoreApplication::translate("ExportWindow", "这些行已经写入过 %1")
               .arg(v.exportBufferWrittenTo);
  if (!kind.confirm(&f, v.exportBuffer, note)) return;
  const QString failure = writeWholeFile(path, v.exportBuffer);
  if (!failure.isEmpty()) return refuse(f, path, failure);
  f.setProgress("进度条1", 100);
  v.exportBufferWritten = v.exportBuffer;
  v.exportBufferWrittenTo = path;
  message(&f, QCoreApplication::translate("ExportWindow", "写入完成！") + QStringLiteral("\r\n") +
                  path + QStringLiteral("\r\n") +
                  QCoreApplication::translate("ExportWindow",
                                              "这些行仍留在总变量中，可以再写入别的文件。"));
}

void setupFamily(FormWindow& f, const ExportKind& kind) {
  f.onClick("添加一个配方1", [&f, kind] { choose(f, kind); });
  f.onClick("添加一个配方2", [&f, kind] { write(f, kind); });
  f.onClick("查看编辑", [&f, kind] {
    openWindow(QString::fromUtf8(kind.editor), &f);
    showCollectedCount(f);
  });
  f.onClick("清空", [&f] {
    const qsizetype lines = countLines(fromBytes(values().exportBuffer));
    if (lines == 0) return;
    if (!question(&f,
                  QCoreApplication::translate("ExportWindow", "清空总变量中的 %n 行吗？", nullptr,
                                              int(qMin<qsizetype>(lines, INT_MAX))),
                  QCoreApplication::translate("ExportWindow", "清空"),
                  QCoreApplication::translate("ExportWindow", "取消")))
      return;
    values().exportBuffer.clear();
    showCollectedCount(f);
  });
  showCollectedCount(f);
}

void setupExport(FormWindow& f) {
  setupFamily(f, ExportKind{".zs", true, &confirmScriptWrite, "CollectedScriptWindow"});
  f.setText("编辑框4", values().lastExportPath);
}

void setupJsonExport(FormWindow& f) {
  setupFamily(f, ExportKind{".json", false, &confirmJsonWrite, "CollectedJsonWindow"});
}

const WindowRegistration exportRegistration("ExportWindow", &exportForm, &setupExport);
const WindowRegistration jsonRegistration("JsonExportWindow", &jsonExportForm, &setupJsonExport);
const WindowRegistration collectedScriptRegistration("CollectedScriptWindow", &collectedScriptForm,
                                                     &setupCollected);
const WindowRegistration collectedJsonRegistration("CollectedJsonWindow", &collectedJsonForm,
                                                   &setupCollected);

}  // namespace
}  // namespace tf
