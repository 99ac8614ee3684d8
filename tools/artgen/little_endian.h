// Appending little-endian integers, the byte order of every BMP and ICO field.
#pragma once

#include <QByteArray>

#include <cstdint>

namespace artgen {

inline void appendU8(QByteArray& out, unsigned value)
{
    out.append(static_cast<char>(value & 0xFF));
}

inline void appendU16(QByteArray& out, unsigned value)
{
    appendU8(out, value);
    appendU8(out, value >> 8);
}

inline void appendU32(QByteArray& out, std::uint32_t value)
{
    appendU16(out, value & 0xFFFF);
    appendU16(out, value >> 16);
}

inline void appendI32(QByteArray& out, std::int32_t value)
{
    appendU32(out, static_cast<std::uint32_t>(value));
}

} // namespace artgen
