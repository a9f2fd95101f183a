/*
 * Finds the size of a model's image input by walking the protobuf wire format directly.
 * MessageReader yields one field at a time, submessages and firstSubmessage pick nested messages
 * by number, and dimensions follows the path from an input to its shape. onnxImageInputSize skips
 * inputs named like a weight and judges the first one left. The views point into the caller's
 * buffer, which must stay alive during the walk.
 */
#include "Calipra/Editing/internal/OnnxImageInput.h"

#include <QList>
#include <QSet>

namespace calipra {

namespace {

// The protobuf fields on the way from an ONNX model to the dimensions of its inputs.
constexpr quint64 modelGraph = 7;
constexpr quint64 graphInitializer = 5;
constexpr quint64 graphInput = 11;
constexpr quint64 initializerName = 8;
constexpr quint64 valueInfoName = 1;
constexpr quint64 valueInfoType = 2;
constexpr quint64 typeTensor = 1;
constexpr quint64 tensorShape = 2;
constexpr quint64 shapeDimension = 1;
constexpr quint64 dimensionValue = 1;

// The group types 3 and 4 are left out, so reading stops at them.
enum WireType : quint64 { varint = 0, fixed64 = 1, lengthDelimited = 2, fixed32 = 5 };

// value is filled for varints and bytes for length-delimited fields; fixed-width contents are
// skipped and leave both empty.
struct Field {
    quint64 number = 0;
    quint64 wireType = 0;
    quint64 value = 0;
    QByteArrayView bytes;
};

// Reads the fields of one protobuf message in order; stops at the end or at the first malformed byte.
class MessageReader {
public:
    explicit MessageReader(QByteArrayView message)
        : m_message(message)
    {
    }

    // The end and a malformed field both give false, so callers keep whatever was read before it.
    bool next(Field& field)
    {
        if (m_position >= m_message.size())
            return false;
        const std::optional<quint64> key = readVarint();
        if (!key)
            return false;
        // The low three bits are the wire type and the rest the field number: 0x3A is 58, so field
        // 7 of type 2.
        field = Field{*key >> 3, *key & 7, 0, {}};
        switch (field.wireType) {
        case varint: {
            const std::optional<quint64> value = readVarint();
            field.value = value.value_or(0);
            return value.has_value();
        }
        case lengthDelimited: {
            const std::optional<quint64> length = readVarint();
            // Checked as unsigned against what is left, before the cast, so a huge length can
            // neither turn negative nor run past the end.
            if (!length || *length > quint64(m_message.size() - m_position))
                return false;
            field.bytes = m_message.sliced(m_position, qsizetype(*length));
            m_position += qsizetype(*length);
            return true;
        }
        case fixed64:
            return skip(8);
        case fixed32:
            return skip(4);
        default:
            return false;
        }
    }

private:
    std::optional<quint64> readVarint()
    {
        quint64 value = 0;
        // Seven bits per byte, lowest group first, with the top bit set while more follow: 0xAC
        // 0x02 is 44 + 2 * 128 = 300. A number still unfinished after ten bytes, or at the end of
        // the message, gives none.
        for (int shift = 0; shift < 64 && m_position < m_message.size(); shift += 7) {
            const auto byte = quint8(m_message[m_position++]);
            value |= quint64(byte & 0x7f) << shift;
            if ((byte & 0x80) == 0)
                return value;
        }
        return std::nullopt;
    }

    bool skip(qsizetype count)
    {
        if (m_message.size() - m_position < count)
            return false;
        m_position += count;
        return true;
    }

    QByteArrayView m_message;
    qsizetype m_position = 0;
};

QList<QByteArrayView> submessages(QByteArrayView message, quint64 number)
{
    QList<QByteArrayView> found;
    MessageReader reader(message);
    Field field;
    while (reader.next(field)) {
        if (field.number == number && field.wireType == lengthDelimited)
            found.append(field.bytes);
    }
    return found;
}

// A missing field gives an empty view, which reads as a message without fields, so calls can be
// nested without checks in between.
QByteArrayView firstSubmessage(QByteArrayView message, quint64 number)
{
    const QList<QByteArrayView> found = submessages(message, number);
    return found.isEmpty() ? QByteArrayView() : found.first();
}

// Each dimension's fixed size, or 0 for a named (variable) one.
QList<quint64> dimensions(QByteArrayView valueInfo)
{
    const QByteArrayView shape
        = firstSubmessage(firstSubmessage(firstSubmessage(valueInfo, valueInfoType), typeTensor), tensorShape);
    QList<quint64> sizes;
    for (const QByteArrayView dimension : submessages(shape, shapeDimension)) {
        quint64 size = 0;
        MessageReader reader(dimension);
        Field field;
        while (reader.next(field)) {
            // If the field occurs more than once the last one counts, as protobuf prescribes for
            // single fields.
            if (field.number == dimensionValue && field.wireType == varint)
                size = field.value;
        }
        sizes.append(size);
    }
    return sizes;
}

} // namespace

std::optional<QSize> onnxImageInputSize(QByteArrayView model)
{
    const QByteArrayView graph = firstSubmessage(model, modelGraph);
    // Older exporters list the weights among the inputs too; the image is the input that is not a weight.
    QSet<QByteArray> weights;
    for (const QByteArrayView initializer : submessages(graph, graphInitializer))
        weights.insert(firstSubmessage(initializer, initializerName).toByteArray());
    for (const QByteArrayView input : submessages(graph, graphInput)) {
        if (weights.contains(firstSubmessage(input, valueInfoName).toByteArray()))
            continue;
        const QList<quint64> sizes = dimensions(input);
        constexpr quint64 maxSide = 16384;
        // The first input that is not a weight decides; later ones are not tried. A variable
        // channel count (0) is accepted, and the batch size is not looked at.
        if (sizes.size() != 4 || (sizes[1] != 0 && sizes[1] != 3))
            return std::nullopt;
        if (sizes[2] == 0 || sizes[3] == 0 || sizes[2] > maxSide || sizes[3] > maxSide)
            return std::nullopt;
        // The order is batch, channels, height, width, so 1, 3, 480, 640 gives 640 by 480. The
        // limit above keeps the casts to int exact.
        return QSize(int(sizes[3]), int(sizes[2]));
    }
    return std::nullopt;
}

} // namespace calipra
