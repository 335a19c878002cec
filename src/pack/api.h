#pragma once
// The pack's script API, read from what the game writes on "/ct dumpzs html log": the dump
// sections appended to crafttweaker.log, and crafttweaker_dump/tree3.html. The types come from
// the log (the html misplaces some in its tree), the optional marks of parameters from the html;
// with only the html, it gives both. CraftTweaker's own expansion members and core supertypes,
// which neither dump holds, are added from a table. Qt Core only.

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

#include "check/api.h"
#include "pack/copies.h"

class QDataStream;

namespace tf::pack {

// Where the pack's API came from: this log's dump, the html dump alone, the dump kept from
// the log of an earlier game start, or the jars of the mods folder alone (ApiSummary::fromJars
// says whether the jars added to a dump).
enum class ApiSource { None, Log, Html, Earlier, Jars };

struct ApiSummary {
  ApiSource source = ApiSource::None;
  QDateTime earlierStart;  // ApiSource::Earlier: when the game start that wrote it began
  bool htmlFound = false;  // crafttweaker_dump/tree3.html is there
  QString htmlError;       // it was there but could not be read
  bool htmlMarks = false;  // the optional marks came from the html
  qsizetype types = 0, methods = 0, globals = 0, packages = 0, optionalMarks = 0;
  // Lines (entries of the html) of a dump that could not be read, and the first such line of
  // the log (0 when none, or only the html's).
  qint64 unreadable = 0;
  qint64 firstUnreadableLine = 0;
  // The dump's sections that the log's copy lacks ("Types:"…): a dump cut short.
  QStringList missingSections;
  // The log is being written a new copy of the dump; the last complete one stands meanwhile.
  bool newCopyPending = false;
  // The log's last dump ends in the middle of this line (the game stopped while writing it):
  // never kept for the next starts; 0 when it ends as the game ends a dump.
  qint64 cutAtLine = 0;
  // The dump holds more entries than the memory its size allows (three times its size, at most
  // 256 MiB: entries short and many): its lines from this one on are not read (0 when none),
  // and how many.
  qint64 overBudgetFrom = 0;
  qint64 overBudgetLines = 0;
  // That cut dump is set aside: a complete one stands (an earlier one of this log, or the one
  // kept from an earlier start).
  bool cutSetAside = false;
  // The mods folder: its jars, how many were opened this time (the others were kept from an
  // earlier reading), the ones that could not be read whole ("NAME（REASON）"), and whether the
  // jars gave the API or added to the dump's.
  qsizetype jars = 0, jarsOpened = 0;
  QStringList jarProblems;
  bool fromJars = false;
};

// The API as it is kept between game starts (the kept lists' interface: write, read,
// contentHash). Held through a shared pointer to its api, never changed once read.
struct ApiDump {
  check::ScriptApi api;
  void write(QDataStream& out) const;
  // False for bytes that are no kept API; the api is left empty then.
  bool read(QDataStream& in);
  size_t contentHash() const;
};

// One copy of the log's dump while it is read.
class ApiLogCopy;

// Reads the dump sections of crafttweaker.log, line by line, among the log's other lines.
class ApiLogReader {
 public:
  ApiLogReader();
  ~ApiLogReader();
  ApiLogReader(const ApiLogReader&) = delete;
  ApiLogReader& operator=(const ApiLogReader&) = delete;

  // Takes the line (without its line break) when it belongs to a dump: a section's header, one
  // of its entries or the empty line between sections. number: the line's number in the log;
  // complete: false for a last line the end of the file cut short (no line break).
  bool line(QByteArrayView line, qint64 number, bool complete = true);
  // The size of the log being read, when known: a dump is never larger (see the memory it may
  // hold, in api.cpp).
  void expectBytes(qint64 bytes) { expectedBytes_ = bytes; }
  // The end of what was read; settled: the log is no longer being written, so a dump at its end
  // is complete. Returns the last complete dump (else one cut short, else nullptr);
  // summary receives what was read of it.
  std::shared_ptr<ApiDump> finish(bool settled, ApiSummary& summary);

 private:
  enum class Section { None, Handlers, Types, Globals, Expansions, Root, Between };
  void startSection(Section section);
  Copies<ApiLogCopy> copies_{/*endMarker=*/true};
  Section section_ = Section::None;
  qint64 expectedBytes_ = 0;
};

// What reading the html dump found.
struct HtmlDumpReading {
  std::shared_ptr<ApiDump> dump;  // the API the html holds (readHtmlDump only)
  qint64 unreadable = 0;          // entries that could not be read
  qsizetype optionalMarks = 0;    // parameters the html marks @Optional
  bool anyRoot = false;           // the html has a package tree
};

// Reads the html dump as a whole API (when the log has none): types are placed by the name the
// html's Types list gives their last name segment, not by their place in its tree.
HtmlDumpReading readHtmlDump(QByteArrayView html);
// Marks the optional parameters of api's methods as the html marks them, matching a method by
// its type's last name segment, its member name and its parameter classes.
HtmlDumpReading applyHtmlMarks(QByteArrayView html, check::ScriptApi& api);

// Adds what CraftTweaker 1.12 itself adds and neither dump lists: its expansion members (those
// the dump does not have already) and its core types' supertypes.
void addCraftTweakerKnowledge(check::ScriptApi& api);

// The counts of the summary: types, method overloads, globals, packages.
void countApi(const check::ScriptApi& api, ApiSummary& summary);

// The memory the API holds (its strings counted once however often they are shared).
qsizetype heldBytes(const check::ScriptApi& api);

// One line for the pack's summary: what the API holds and where it came from, or which command
// writes a dump.
QString describeApi(const ApiSummary& summary);

}  // namespace tf::pack
