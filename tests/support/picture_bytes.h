#pragma once

// Picture files made byte by byte, for what Qt's writers cannot make.

#include <QByteArray>
#include <QtGlobal>

#include <iterator>

// A little-endian TIFF header for a grey picture of the given size with no pixels behind it:
// what a reader learns of a picture before decoding it.
inline QByteArray TiffHeaderOnly(quint32 width, quint32 height)
{
    QByteArray bytes("II*\0\x08\0\0\0", 8);
    auto put16 = [&](quint32 v) {
        bytes += static_cast<char>(v & 0xFF);
        bytes += static_cast<char>((v >> 8) & 0xFF);
    };
    auto put32 = [&](quint32 v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    struct Entry {
        quint32 tag, type, value;  // types: 3 SHORT, 4 LONG
    };
    const Entry entries[] = {{256, 4, width}, {257, 4, height}, {258, 3, 8}, {259, 3, 1}, {262, 3, 1},
                             {273, 4, 8},     {277, 3, 1},      {278, 4, height}, {279, 4, 1}};
    put16(std::size(entries));
    for (const Entry& e : entries) {
        put16(e.tag);
        put16(e.type);
        put32(1);
        put32(e.value);
    }
    put32(0);
    return bytes;
}
