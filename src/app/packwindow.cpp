// PackWindow: the game folder whose crafttweaker.log lists the pack's ids. "加载" reads it in the
// background (the bar shows how far), remembers it for the next runs, and the summary says how
// many ids of each kind the pack lists, what the last start and the script API hold, with the
// command to type in the game for each kind the log does not hold yet (and for the API's dump).

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>

#include "pack/pack.h"
#include "ui/formwindow.h"
#include "ui/packservice.h"
#include "ui/platform.h"
#include "ui/registry.h"

namespace tf {
namespace {

const FormDeclaration& packForm() {
  static const FormDeclaration declaration{
      "PackWindow",
      "整合包",
      520,
      400,
      {
          label("标签1", "游戏文件夹（其中有 mods、config、scripts 和 crafttweaker.log）", 8, 8,
                504, 24),
          edit("编辑框1", "", 8, 36, 400, 28).enterPresses("按钮2"),
          button("按钮1", "选择文件夹", 416, 32, 96, 36),
          progress("进度条1", 8, 82, 400, 24),
          button("按钮2", "加载", 416, 76, 96, 36),
          label("标签2", "整合包里的 id", 8, 120, 200, 24),
          memo("编辑框2", "", 8, 148, 504, 244, kScrollV | kReport),
      }};
  return declaration;
}

// What the window says about the folder chosen (the game folder above it was used instead).
const char* const kFolderNote = "folderNote";

void showSummary(FormWindow& f) {
  const PackService& service = PackService::instance();
  QString text;
  if (service.loading())
    text = QCoreApplication::translate("PackWindow", "正在读取 %1 …").arg(service.folder());
  else if (const pack::SnapshotPtr s = service.snapshot())
    text = QCoreApplication::translate("PackWindow", "文件夹：%1\n").arg(s->gameFolder()) +
           pack::describeSummary(s->summary());
  else
    text =
        QCoreApplication::translate("PackWindow", "还没有选择整合包。选择游戏文件夹后点“加载”。");
  const QString note = f.property(kFolderNote).toString();
  f.setText("编辑框2", note.isEmpty() ? text : note + u'\n' + text);
  // Full only when something of use was read: a failed load never shows 100 %.
  const pack::SnapshotPtr s = service.snapshot();
  f.setProgress("进度条1", service.loading()            ? f.progress("进度条1")
                           : s && s->summary().anyUse() ? 100
                                                        : 0);
}

void load(FormWindow& f) {
  const QString folder = f.text("编辑框1").trimmed();
  if (folder.isEmpty()) {
    message(&f, QCoreApplication::translate("PackWindow", "请先选择游戏文件夹"), kMessageWarning);
    return;
  }
  if (!QFileInfo::exists(folder)) {
    message(&f, QCoreApplication::translate("PackWindow", "找不到文件夹：%1").arg(folder),
            kMessageWarning);
    return;
  }
  // The scripts, mods or config folder, or a file inside the game folder, means the game folder
  // above it.
  const QString game = pack::gameFolderFor(folder);
  QString note;
  if (QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) != game) {
    note = QCoreApplication::translate("PackWindow", "选择的是 %1，已改用它所在的游戏文件夹 %2")
               .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(game));
    f.setText("编辑框1", game);
  }
  f.setProperty(kFolderNote, note);
  PackService::instance().load(game);
}

void setupPack(FormWindow& f) {
  PackService& service = PackService::instance();
  f.setText("编辑框1", service.folder());
  static_cast<QPlainTextEdit*>(f.control("编辑框2"))->setReadOnly(true);
  f.onClick("按钮1", [&f] {
    const QString chosen = platform().askFolder(&f, f.text("编辑框1").trimmed());
    if (!chosen.isEmpty()) f.setText("编辑框1", chosen);
  });
  f.onClick("按钮2", [&f] { load(f); });
  QObject::connect(&service, &PackService::progressChanged, &f,
                   [&f](int percent) { f.setProgress("进度条1", percent); });
  QObject::connect(&service, &PackService::loadingChanged, &f, [&f] { showSummary(f); });
  QObject::connect(&service, &PackService::snapshotChanged, &f, [&f] { showSummary(f); });
  showSummary(f);
}

const WindowRegistration registration("PackWindow", &packForm, &setupPack);

}  // namespace
}  // namespace tf
