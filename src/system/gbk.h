#pragma once
// Decoding GBK, Windows' Chinese code page 936: Qt's decoder from ICU on Linux, Windows' own
// code page tables on Windows (Qt for Windows is built without ICU).

#include <QByteArrayView>
#include <QString>

namespace tf::sys {

// The bytes as GBK text; false when they are not GBK (or no GBK decoder is at hand).
bool decodeGbk(QByteArrayView bytes, QString& text);

}  // namespace tf::sys
