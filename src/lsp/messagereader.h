#pragma once
// The language server's input: JSON-RPC messages framed by a "Content-Length" header, as an
// editor writes them to the server's standard input. Bytes go in as they arrive, whole message
// bodies come out. Damaged framing is reported and skipped; the reader then goes on at the next
// "Content-Length:" header, so one bad message (a header without a length, a length such as
// -5 or 1e3, a body shorter than its length) never makes the later ones unreadable. Qt Core
// only.

#include <QByteArray>
#include <QString>

namespace tf::lsp {

class MessageReader {
 public:
  // Messages larger than this are skipped as they stream past, never held.
  static constexpr qsizetype kDefaultMaxBody = qsizetype(32) << 20;
  // A header (all its lines) longer than this is damaged.
  static constexpr qsizetype kMaxHeader = 8192;

  explicit MessageReader(qsizetype maxBody = kDefaultMaxBody) : maxBody_(maxBody) {}

  void feed(const char* data, qsizetype size);
  void feed(const QByteArray& bytes) { feed(bytes.constData(), bytes.size()); }

  struct Event {
    enum Type { None, Message, Error } type = None;
    QByteArray body;  // Message: the whole body
    QString error;    // Error: what was wrong, in English (a log line for the editor)
  };
  // The next message or framing error found in the bytes fed so far; None when more bytes are
  // needed.
  Event next();

  // Bytes held waiting for the rest of a message.
  qsizetype pending() const { return buffer_.size() - start_; }

 private:
  enum class State { Header, Body, Skip, Resync };
  Event readHeader();
  Event damaged(const QString& error);  // reports, and resynchronises after the header's start
  bool resync();                        // true once at the next header
  void compact();

  qsizetype maxBody_;
  QByteArray buffer_;
  qsizetype start_ = 0;  // bytes before it are consumed
  State state_ = State::Header;
  qsizetype bodyLength_ = 0;  // Body: the body's length; Skip: the bytes still to skip
};

}  // namespace tf::lsp
