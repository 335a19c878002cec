// The language server's message reader on any bytes: damaged headers, huge lengths, missing
// bodies, bytes in any pieces. It never crashes, holds no more than one message's worth of
// bytes, reads the same messages however the bytes arrive, and what it read reads back the same
// when framed again. The messages then go to a server, whose every answer is a framed JSON-RPC
// object.

#include <QByteArray>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "lsp/messagereader.h"
#include "lsp/server.h"

namespace {

using tf::lsp::MessageReader;

// Small enough that lengths past it are easy to reach.
constexpr qsizetype kMaxBody = 4096;

struct Read {
  MessageReader::Event::Type type;
  QByteArray body;
  QString error;
  bool operator==(const Read&) const = default;
};

void drain(MessageReader& reader, std::vector<Read>& out) {
  for (auto e = reader.next(); e.type != MessageReader::Event::None; e = reader.next()) {
    FUZZ_CHECK(e.type != MessageReader::Event::Message || e.body.size() <= kMaxBody);
    out.push_back({e.type, e.body, e.error});
  }
  FUZZ_CHECK(reader.pending() <= std::max(MessageReader::kMaxHeader + 4, kMaxBody));
}

QByteArray framed(const QByteArray& body) {
  return "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

  MessageReader whole(kMaxBody);
  std::vector<Read> all;
  whole.feed(bytes);
  drain(whole, all);

  // The same bytes in pieces whose sizes the bytes themselves choose.
  MessageReader pieces(kMaxBody);
  std::vector<Read> inPieces;
  for (qsizetype at = 0; at < bytes.size();) {
    const qsizetype n = std::min<qsizetype>(1 + uint8_t(bytes[at]) % 61, bytes.size() - at);
    pieces.feed(bytes.constData() + at, n);
    drain(pieces, inPieces);
    at += n;
  }
  FUZZ_CHECK(all == inPieces);

  QByteArray again;
  std::vector<QByteArray> bodies;
  for (const Read& r : all)
    if (r.type == MessageReader::Event::Message) {
      bodies.push_back(r.body);
      again += framed(r.body);
    }
  MessageReader reread(kMaxBody);
  reread.feed(again);
  std::vector<Read> back;
  drain(reread, back);
  FUZZ_CHECK(back.size() == bodies.size());
  for (size_t i = 0; i < back.size(); ++i)
    FUZZ_CHECK(back[i].type == MessageReader::Event::Message && back[i].body == bodies[i]);

  // Whatever the messages say, the server answers with framed JSON-RPC objects.
  MessageReader answers;
  tf::lsp::Server server([&answers](const QByteArray& message) { answers.feed(message); });
  for (const QByteArray& body : bodies) server.receive(body);
  for (auto e = answers.next(); e.type != MessageReader::Event::None; e = answers.next()) {
    FUZZ_CHECK(e.type == MessageReader::Event::Message);
    const QJsonObject o = QJsonDocument::fromJson(e.body).object();
    FUZZ_CHECK(o.value(QLatin1String("jsonrpc")) == QLatin1String("2.0"));
  }
  FUZZ_CHECK(answers.pending() == 0);
  return 0;
}
