#pragma once
// The pack on the command line with what the lines will do: "tessaform --check --pack GAMEDIR"
// and "tessaform --preview --pack GAMEDIR FILE..." report, beside unknown ids, the recipes a
// removal removes, grids already taken and names used twice.

#include <QTextStream>

#include <memory>

#include "check/checker.h"

namespace tf::effects {

// As tf::packcli::openPack, with the effect analysis offered to the command line.
std::unique_ptr<check::BracketResolver> openPackWithEffects(const QString& gameFolder,
                                                            QTextStream& err);

}  // namespace tf::effects
