#include <windows.h>

#include "system/gbk.h"

namespace tf::sys {

bool decodeGbk(QByteArrayView bytes, QString& text) {
  text.clear();
  if (bytes.isEmpty()) return true;
  if (bytes.size() > 0x7fffffff) return false;
  constexpr UINT kGbk = 936;
  // Bytes that are no GBK character fail the call rather than turning into question marks.
  const int n = ::MultiByteToWideChar(kGbk, MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()),
                                      nullptr, 0);
  if (n <= 0) return false;
  text.resize(n);
  return ::MultiByteToWideChar(kGbk, MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()),
                               reinterpret_cast<wchar_t*>(text.data()), n) == n;
}

}  // namespace tf::sys
