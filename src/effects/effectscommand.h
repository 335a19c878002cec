#pragma once
// The pack on the command line with what the lines will do: "tessaform --check --pack GAMEDIR"
// and "tessaform --preview --pack GAMEDIR FILE..." report, beside unknown ids, the recipes a
// removal removes, grids already taken and names used twice.

#include <QTextStream>

#include <memory>

#include "check/checker.h"
#include "pack/pack.h"
#include "pack/resolver.h"

namespace tf::effects {

// As tf::packcli::openPack, with the effect analysis offered to the command line.
std::unique_ptr<check::BracketResolver> openPackWithEffects(const QString& gameFolder,
                                                            QTextStream& err);

// The same lookup for a pack already read, for the language server: a pack::PackResolver that
// is also the command line's cli::EffectsAnalyser, so an editor is told what the command line
// says.
std::unique_ptr<pack::PackResolver> packResolverWithEffects(pack::SnapshotPtr snapshot);

}  // namespace tf::effects
