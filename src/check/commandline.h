#pragma once
// The command line: "tessaform --check PATH..." checks scripts as the game will read them and
// needs no window system. main() asks isCommandLine() before any QApplication exists.

#include <QStringList>
#include <QTextStream>

#include <functional>
#include <memory>
#include <vector>

#include "check/checker.h"

// Its own namespace: main.cpp sees the windows' declarations too, and tf::check() names a
// control there.
namespace tf::cli {

// Whether the arguments ask for the command line rather than the windows.
bool isCommandLine(int argc, char** argv);

// What a pack adds to a check beyond its ids: what the lines will do to its recipes (recipes
// removed, grids taken, names used twice) as problems. The pack's lookup offers it (as a
// second base) when the program can analyse effects.
class EffectsAnalyser {
 public:
  virtual ~EffectsAnalyser() = default;
  struct File {
    QString shown;  // as the output names it
    QString path;
    QString text;
    bool runs = true;  // the game runs it: no parse error in it or in a file before it
  };
  struct Found {
    std::vector<std::vector<check::Problem>> files;  // per file, as given
    // What belongs to no line of the files (line 0), written as lines of this path (the
    // pack's log).
    QString packPath;
    std::vector<check::Problem> pack;
  };
  // The problems per file. preview: every line is new; otherwise the lines the game has not
  // run yet are. Notes for the user (what is unknown) go to err.
  virtual Found analyse(const std::vector<File>& files, bool preview, QTextStream& err) const = 0;
};

// Opens the pack of a game folder for "--pack GAMEDIR": the lookup of its ids, or null (after
// saying why on err) when the folder holds no list that can be read.
using PackOpener = std::function<std::unique_ptr<check::BracketResolver>(const QString& gameFolder,
                                                                         QTextStream& err)>;

// Runs the command line with its own QCoreApplication, in the language that useLanguage installs
// once that exists, and returns the exit code. "--lsp" runs serveLanguage under that
// application and returns its exit code.
int runCommandLine(int argc, char** argv, const PackOpener& openPack = {},
                   const std::function<void()>& useLanguage = {},
                   const std::function<int()>& serveLanguage = {});

// The command line's work on the arguments after the program's name: writes the problems to
// out (as text, JSON or GitHub annotations, --format) and complaints about the arguments or
// unreadable paths to err. "--preview --pack GAMEDIR FILE..." treats every line as new. Returns
// 0 (no error; warnings and information never count),
// 1 (an error in a script, an unknown id among them) or 2 (a path or the pack cannot be read,
// or the arguments are wrong). Without openPack, "--pack" is refused.
int runCheckCommand(const QStringList& args, QTextStream& out, QTextStream& err,
                    const PackOpener& openPack = {});

}  // namespace tf::cli
