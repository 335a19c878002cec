// The outline of a script: its val/var/global/static names, functions and zenClasses.

#include "lsp/state.h"
#include "lsp/text.h"

namespace tf::lsp {

void Server::Impl::symbols(const QJsonValue& id, const QJsonObject& params) {
  const QString uri = uriParam(params);
  if (uri.isEmpty()) {
    fail(id, kInvalidParams, QStringLiteral("textDocument.uri is needed"));
    return;
  }
  Doc* doc = docFor(uri);
  if (!doc || !doc->open) {
    respond(id, QJsonArray());
    return;
  }
  respond(id, documentSymbols(doc->text, LineIndex(doc->text)));
}

}  // namespace tf::lsp
