#include <QStringDecoder>

#include "system/gbk.h"

namespace tf::sys {

bool decodeGbk(QByteArrayView bytes, QString& text) {
  // Stateless: bytes that end inside a character are an error, not held back for more input
  // (which would drop them), as Windows' decoder has it.
  QStringDecoder gbk("GBK", QStringConverter::Flag::Stateless);
  if (!gbk.isValid()) return false;
  text = gbk.decode(bytes);
  return !gbk.hasError();
}

}  // namespace tf::sys
