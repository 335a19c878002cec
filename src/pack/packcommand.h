#pragma once
// The pack on the command line: "tessaform --check --pack GAMEDIR PATH..." checks scripts as the
// game will read them and also reports every bracket whose id the pack's lists do not hold.

#include <QStringList>
#include <QTextStream>

#include <memory>

#include "check/checker.h"
#include "pack/pack.h"

namespace tf::packcli {

// How long the command line waits at most for a log the game is still writing to settle.
constexpr qint64 kSettleWaitMs = 5000;

// The pack of a game folder read for the command line, or null after saying why on err. A log
// the game is still writing is read again once it has been quiet for a second (for at most
// kSettleWaitMs; then the last complete copies are used, and err says so).
pack::SnapshotPtr readForCommandLine(const QString& gameFolder, QTextStream& err);

// The pack of a game folder as the command line's "--pack" reads it: the lookup of its ids, or
// null, after saying why on err, when the folder is missing or holds nothing of use (no list,
// no recipe list, no game start, no script API).
std::unique_ptr<check::BracketResolver> openPack(const QString& gameFolder, QTextStream& err);

// The command line's work with the pack's lookups: see tf::cli::runCheckCommand.
int runCheckWithPack(const QStringList& args, QTextStream& out, QTextStream& err);

}  // namespace tf::packcli
