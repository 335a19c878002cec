#include "generators/base/collect.h"

#include <QCoreApplication>

#include <memory>

#include "forms/text.h"
#include "forms/values.h"
#include "ui/formwindow.h"
#include "ui/platform.h"

namespace tf {
namespace {

QString tr(const char* text, int n = -1) {
  return QCoreApplication::translate("CollectScript", text, nullptr, n);
}

// One collector per window: the box's text as it was last collected.
class Collector {
 public:
  explicit Collector(FormWindow& f) : f_(f), box_(f.declaration().scriptBox) {}

  // Whether the box now counts as kept (false: the user cancelled, or another press of the
  // button is still being answered).
  bool collect() {
    // A press that arrives while this press's question or message is open (a queued click, a
    // click on a window the box does not block) must not collect the same part again.
    if (busy_) return false;
    busy_ = true;
    const bool kept = collectNow();
    busy_ = false;
    return kept;
  }

 private:
  bool collectNow() {
    const QString now = f_.text(box_);
    QString part;
    if (extends(now)) {
      part = now.mid(collected_.size());
    } else {
      const int answer = platform().askQuestion(
          &f_, tr("脚本框中已经写入总变量的代码后来被修改过。"), tr("写入总变量"),
          {tr("重新写入整个脚本框"), tr("只写入新的行"), tr("取消")});
      if (answer == 0)
        part = now;
      else if (answer == 1)
        part = linesNotIn(collected_, now);
      else
        return false;
    }
    // The state changes before any box is shown, so that what happens while it is open sees it.
    collected_ = now;
    f_.markScriptKept();
    if (!part.isEmpty() && !part.endsWith(u'\n') && !part.endsWith(u'\r'))
      part += QStringView(kCrLf);
    values().exportBuffer += toBytes(part);
    const qsizetype lines = countLines(part);
    message(&f_, lines == 0 ? tr("没有新的代码需要写入总变量")
                            : tr("已写入 %n 行到总变量", int(qMin<qsizetype>(lines, INT_MAX))));
    return true;
  }

  // Whether now is the collected text with lines added after it: a last line that was
  // collected without its line break and has been typed on since counts as edited.
  bool extends(const QString& now) const {
    if (!now.startsWith(collected_)) return false;
    if (collected_.isEmpty() || now.size() == collected_.size()) return true;
    return collected_.endsWith(u'\n') || now.at(collected_.size()) == u'\r' ||
           now.at(collected_.size()) == u'\n';
  }

  FormWindow& f_;
  QString box_;
  QString collected_;
  bool busy_ = false;
};

}  // namespace

void collectScriptBoxOnKeep(FormWindow& f) {
  auto collector = std::make_shared<Collector>(f);
  f.setScriptCollector([collector] { return collector->collect(); });
}

}  // namespace tf
