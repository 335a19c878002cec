#include "lsp/messagereader.h"

#include <QJsonDocument>
#include <QList>

#include <algorithm>

namespace tf::lsp {

namespace {

constexpr QByteArrayView kLengthName = "content-length:";

// Where the next "Content-Length:" (in any case) starts in the bytes, or -1.
qsizetype findLengthHeader(QByteArrayView bytes) {
  for (qsizetype i = 0; i + kLengthName.size() <= bytes.size(); ++i) {
    const char c = bytes[i];
    if ((c == 'c' || c == 'C') &&
        qstrnicmp(bytes.data() + i, kLengthName.data(), size_t(kLengthName.size())) == 0)
      return i;
  }
  return -1;
}

}  // namespace

void MessageReader::feed(const char* data, qsizetype size) {
  if (size <= 0) return;
  if (state_ == State::Skip && start_ == buffer_.size()) {
    // Skipped bytes are never held.
    const qsizetype skipped = std::min(size, bodyLength_);
    bodyLength_ -= skipped;
    data += skipped;
    size -= skipped;
    if (bodyLength_ == 0) state_ = State::Header;
    if (size == 0) return;
  }
  compact();
  buffer_.append(data, size);
}

void MessageReader::compact() {
  if (start_ == 0) return;
  if (start_ == buffer_.size()) {
    buffer_.clear();
    start_ = 0;
  } else if (start_ > (1 << 16) && start_ > buffer_.size() / 2) {
    buffer_.remove(0, start_);
    start_ = 0;
  }
}

MessageReader::Event MessageReader::next() {
  for (;;) {
    switch (state_) {
      case State::Skip: {
        const qsizetype skipped = std::min(pending(), bodyLength_);
        start_ += skipped;
        bodyLength_ -= skipped;
        if (bodyLength_ > 0) {
          compact();
          return {};
        }
        state_ = State::Header;
        break;
      }
      case State::Body: {
        if (pending() < bodyLength_) return {};
        Event e;
        e.type = Event::Message;
        e.body = buffer_.mid(start_, bodyLength_);
        // A body shorter than its length ends inside the next message: when what was read is
        // no JSON and holds a header, the reading goes on at that header.
        const qsizetype next = findLengthHeader(e.body);
        if (next > 0) {
          QJsonParseError error;
          QJsonDocument::fromJson(e.body, &error);
          if (error.error != QJsonParseError::NoError) {
            start_ += next;
            state_ = State::Header;
            e.type = Event::Error;
            e.body.clear();
            e.error = QStringLiteral(
                "A message shorter than its Content-Length was skipped: the next header follows "
                "inside it");
            return e;
          }
        }
        start_ += bodyLength_;
        state_ = State::Header;
        compact();
        return e;
      }
      case State::Resync:
        if (!resync()) {
          compact();
          return {};
        }
        break;
      case State::Header: {
        Event e = readHeader();
        if (e.type != Event::None || state_ == State::Header) {
          compact();
          return e;
        }
        break;  // the header was read: on to its body
      }
    }
  }
}

MessageReader::Event MessageReader::readHeader() {
  Event e;
  // Blank lines between messages are tolerated.
  while (pending() > 0 && (buffer_[start_] == '\r' || buffer_[start_] == '\n')) ++start_;
  if (pending() == 0) return e;
  // The header ends with an empty line: CR LF CR LF, or LF LF from a lax client. It is looked
  // for only where a header may end, so that how the bytes arrive never changes what is read.
  const qsizetype window = std::min(pending(), kMaxHeader + 4);
  const QByteArrayView head = QByteArrayView(buffer_).sliced(start_, window);
  const qsizetype crlf = head.indexOf("\r\n\r\n");
  const qsizetype lf = head.indexOf("\n\n");
  qsizetype end = -1, endLength = 0;
  if (crlf >= 0 && (lf < 0 || crlf < lf)) {
    end = start_ + crlf;
    endLength = 4;
  } else if (lf >= 0) {
    end = start_ + lf;
    endLength = 2;
  }
  if (end < 0) {
    if (window < kMaxHeader + 4) return e;
    return damaged(
        QStringLiteral("A message header longer than %1 bytes was skipped").arg(kMaxHeader));
  }
  const QByteArray header = buffer_.mid(start_, end - start_);
  if (header.size() > kMaxHeader)
    return damaged(
        QStringLiteral("A message header longer than %1 bytes was skipped").arg(kMaxHeader));
  qint64 length = -1;
  for (QByteArray line : header.split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0)
      return damaged(QStringLiteral("A message header line without a name was skipped: %1")
                         .arg(QString::fromLatin1(line.left(80))));
    const QByteArray name = line.left(colon).trimmed().toLower();
    const QByteArray value = line.mid(colon + 1).trimmed();
    if (name != "content-length") continue;  // Content-Type: only UTF-8 is ever sent
    bool ok = !value.isEmpty() && value.size() <= 15;
    for (const char c : value) ok = ok && c >= '0' && c <= '9';
    if (!ok)
      return damaged(QStringLiteral("A message with the bad Content-Length \"%1\" was skipped")
                         .arg(QString::fromLatin1(value.left(40))));
    length = value.toLongLong();
  }
  if (length < 0)
    return damaged(QStringLiteral("A message header without Content-Length was skipped"));
  start_ = end + endLength;
  if (length > maxBody_) {
    e.type = Event::Error;
    e.error = QStringLiteral("A message of %1 bytes was skipped: the server reads at most %2")
                  .arg(length)
                  .arg(maxBody_);
    state_ = State::Skip;
    bodyLength_ = qsizetype(length);
    return e;
  }
  state_ = State::Body;
  bodyLength_ = qsizetype(length);
  return e;
}

MessageReader::Event MessageReader::damaged(const QString& error) {
  // What follows a damaged header (its body, if any) is no header: the next one is looked for
  // after the damaged one's start.
  ++start_;
  state_ = State::Resync;
  Event e;
  e.type = Event::Error;
  e.error = error;
  return e;
}

bool MessageReader::resync() {
  const QByteArrayView rest = QByteArrayView(buffer_).sliced(start_);
  const qsizetype at = findLengthHeader(rest);
  if (at >= 0) {
    start_ += at;
    state_ = State::Header;
    return true;
  }
  // The bytes are dropped, but for what could begin a header whose rest is still to come.
  start_ += std::max<qsizetype>(0, rest.size() - (kLengthName.size() - 1));
  return false;
}

}  // namespace tf::lsp
