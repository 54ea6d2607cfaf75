/*
 * Packs a page's primitives into bytes and reads them back. Each item gets a fixed header (kind,
 * justify, shade and a 32-bit code), followed only by the values the code marks as written. Every
 * length and the font are compared with the item before, the first item with a default Primitive,
 * so both functions must walk the items in the same order. Values are copied in the machine's own
 * byte order.
 */
#include "platform/report/PackedItems.h"

#include <array>
#include <bit>
#include <cstring>

namespace qel::report {

namespace {

// How one length of an item is kept: two bits each, the ten lengths from the lowest bits.
enum class Length : quint32 { Zero = 0, AsBefore = 1, Written = 2, AsLeft = 3 };
// How the font, resource, tab index and text are kept, above the lengths.
constexpr size_t kFontShift = 20;    // two bits: none, as before, written
// Bits 22 to 25 sit above the font's two bits at 20 and 21; the ten lengths take bits 0 to 19.
constexpr quint32 HasResource = 1u << 22;
constexpr quint32 HasTabIndex = 1u << 23;
constexpr quint32 HasText = 1u << 24;
constexpr quint32 Latin1Text = 1u << 25;

// The two bits of `length` placed at `shift` of an item's code, and read back from there.
constexpr quint32 bitsOf(Length length, size_t shift)
{
    return static_cast<quint32>(length) << shift;
}
constexpr Length lengthAt(quint32 how, size_t shift)
{
    return static_cast<Length>((how >> shift) & 3);
}

// The ten lengths of an item, in the order of their bits.
template <typename Item>
auto lengths(Item& item)
{
    // This order fixes each length's bits: x at 0–1, y at 2–3, through cornerHeight at 18–19.
    // Reordering the list changes the packed format.
    return std::array{&item.x, &item.y, &item.width, &item.height, &item.x2, &item.y2,
                      &item.anchor, &item.penWidth, &item.cornerWidth, &item.cornerHeight};
}

// Bit for bit, so that -0.0 comes back as it went.
bool same(double a, double b)
{
    // With ==, -0.0 would count as 0.0 and come back as +0.0.
    return std::bit_cast<quint64>(a) == std::bit_cast<quint64>(b);
}

template <typename T>
void put(QByteArray& bytes, const T& value)
{
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T>
T take(const char*& at)
{
    T value;
    // memcpy is used because `at` need not be aligned for T.
    std::memcpy(&value, at, sizeof value);
    at += sizeof value;
    return value;
}

bool isLatin1(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() > 0xff)
            return false;
    return true;
}

} // namespace

QByteArray packItems(const std::vector<Primitive>& items)
{
    QByteArray bytes;
    // Reserves an estimate per item; squeeze at the end gives back whatever was not used.
    bytes.reserve(qsizetype(items.size()) * 48);
    put(bytes, quint32(items.size()));
    const Primitive none;
    // The first item is compared with a default Primitive, and unpackItems starts from the same
    // one.
    const Primitive* before = &none;
    for (const Primitive& item : items) {
        quint32 how = 0;
        const auto values = lengths(item);
        const auto previous = lengths(*before);
        for (size_t i = 0; i < values.size(); ++i) {
            const double value = *values[i];
            // The order of the tests decides the choice: Zero beats AsBefore, which beats AsLeft.
            // For example, a left-justified text's anchor equal to its x, differing from the
            // previous anchor, is kept as AsLeft. x itself (i = 0) cannot refer to itself.
            const Length kept = same(value, 0.0) ? Length::Zero
                : same(value, *previous[i])      ? Length::AsBefore
                : i > 0 && same(value, item.x)   ? Length::AsLeft
                                                 : Length::Written;
            how |= bitsOf(kept, 2 * i);
        }
        // A font of -1 takes no bytes; unpacking then leaves the default Primitive's font.
        how |= bitsOf(item.font == -1             ? Length::Zero
                      : item.font == before->font ? Length::AsBefore
                                                  : Length::Written,
                      kFontShift);
        if (item.resource != -1)
            how |= HasResource;
        // Any engaged tab index is written, zero included.
        if (item.tabIndex)
            how |= HasTabIndex;
        if (!item.text.isEmpty())
            how |= HasText | (isLatin1(item.text) ? Latin1Text : 0);
        put(bytes, quint8(item.kind));
        put(bytes, quint8(item.justify));
        put(bytes, item.shade);
        put(bytes, how);
        for (size_t i = 0; i < values.size(); ++i)
            if (lengthAt(how, 2 * i) == Length::Written)
                put(bytes, *values[i]);
        if (lengthAt(how, kFontShift) == Length::Written)
            put(bytes, qint32(item.font));
        if (how & HasResource)
            put(bytes, qint32(item.resource));
        if (how & HasTabIndex)
            put(bytes, qint32(*item.tabIndex));
        if (how & HasText) {
            // The count is in characters, not bytes: "Total" stores 5 followed by 5 Latin-1 bytes,
            // or by 10 bytes of UTF-16.
            put(bytes, quint32(item.text.size()));
            if (how & Latin1Text)
                bytes.append(item.text.toLatin1());
            else
                bytes.append(reinterpret_cast<const char*>(item.text.utf16()), item.text.size() * qsizetype(sizeof(char16_t)));
        }
        before = &item;
    }
    bytes.squeeze();
    return bytes;
}

void unpackItems(const QByteArray& packed, std::vector<Primitive>& items)
{
    const char* at = packed.constData();
    // The item count comes first. Each item starts as a default Primitive, so the Zero and absent
    // cases just leave its values.
    items.assign(take<quint32>(at), Primitive());
    const Primitive none;
    const Primitive* before = &none;
    for (Primitive& item : items) {
        item.kind = PrimitiveKind(take<quint8>(at));
        item.justify = Justify(take<quint8>(at));
        item.shade = take<quint8>(at);
        const auto how = take<quint32>(at);
        const auto values = lengths(item);
        const auto previous = lengths(*before);
        for (size_t i = 0; i < values.size(); ++i) {
            switch (lengthAt(how, 2 * i)) {
            case Length::Zero: break;
            case Length::AsBefore: *values[i] = *previous[i]; break;
            // x is already read at this point, because it comes first and is never kept as AsLeft.
            case Length::AsLeft: *values[i] = item.x; break;
            case Length::Written: *values[i] = take<double>(at); break;
            }
        }
        switch (lengthAt(how, kFontShift)) {
        case Length::AsBefore: item.font = before->font; break;
        case Length::Written: item.font = take<qint32>(at); break;
        default: break;
        }
        if (how & HasResource)
            item.resource = take<qint32>(at);
        if (how & HasTabIndex)
            item.tabIndex = take<qint32>(at);
        if (how & HasText) {
            const auto length = qsizetype(take<quint32>(at));
            if (how & Latin1Text) {
                // Latin-1 advances one byte a character; UTF-16 advances two.
                item.text = QString::fromLatin1(at, length);
                at += length;
            } else {
                item.text = QString(reinterpret_cast<const QChar*>(at), length);
                at += length * qsizetype(sizeof(char16_t));
            }
        }
        // `before` points into `items`, which is not resized while the loop runs.
        before = &item;
    }
}

} // namespace qel::report
