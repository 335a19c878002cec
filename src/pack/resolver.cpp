/*
 * Answers the checker from the pack snapshot: resolve turns judge's verdict into an "unknown-id"
 * problem with suggestions, and the mod questions use the game's mod list, else the jars' mod ids.
 * Without a pack nothing is reported and no mod counts as loaded.
 */
#include "pack/resolver.h"

namespace tf::pack {
check::Problem PackResolver::resolve(QStringView bracket) const {
  check::Problem p;
  if (!pack_) return p;
  const Verdict v = judge(*pack_, bracket);
  // A bracket not judged unknown gets the default problem, which reports nothing.
  if (!v.unknown) return p;
  p.kind = QStringLiteral("unknown-id");
  p.severity = v.errorInGame ? check::Severity::Error : check::Severity::Warning;
  p.args.append(bracket.toString());
  // Suggestions are bare ids; the bracket's prefix is put back so each argument reads as a
  // bracket.
  for (const QString& near : pack_->suggest(v.bracket.kind, v.bracket.id))
    p.args.append(v.bracket.prefix + near);
  return p;
}

// The game's "/ct mods" list, else the mod ids the mods folder's jars provide.
bool PackResolver::listsMods() const {
  return pack_ && (pack_->list(Kind::Mod).loaded() ||
                   (pack_->api() && pack_->api()->fromJars && !pack_->api()->modIds.isEmpty()));
}

bool PackResolver::modLoaded(QStringView modId) const {
  if (!pack_) return false;
  // A loaded mod list alone decides; the jars are consulted only without it.
  if (pack_->list(Kind::Mod).loaded()) return pack_->list(Kind::Mod).contains(modId);
  const check::ScriptApi* api = pack_->api().get();
  return api && api->fromJars && api->modIds.contains(modId);
}

const check::ScriptApi* PackResolver::scriptApi() const {
  return pack_ ? pack_->api().get() : nullptr;
}

}  // namespace tf::pack
