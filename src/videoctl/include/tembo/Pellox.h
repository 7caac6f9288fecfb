// The library's shared types and entry points: the byte array its members take and give, its error, the
// export mark, and creating a control by name with the count of controls alive.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <stdexcept>

#define TEMBO_EXPORT __attribute__((visibility("default")))

class QObject;
class QWidget;

namespace pellox {

// A byte array as the controls take and give it: elements 0 to UBound(). An array the library makes holds
// its data in elements 0 to n - 1 and one spare 0 in element n, so its upper bound is the data length (a
// 44-byte frame format travels as 45 elements). Of a host's array the library reads the elements below
// the upper bound, so a host's array holds its data the same way. The null array is no array at all.
class TEMBO_EXPORT ByteArray {
public:
    ByteArray() = default;
    // The library's form of these bytes: the data, then the spare 0.
    static ByteArray FromData(QByteArrayView data);
    // A host's array with exactly these elements.
    static ByteArray FromElements(const QByteArray& elements);

    bool IsNull() const { return null_; }
    // The index of the last element; -1 for an array without elements and for the null array.
    std::int32_t UBound() const { return static_cast<std::int32_t>(elements_.size()) - 1; }
    std::int32_t Count() const { return static_cast<std::int32_t>(elements_.size()); }
    // Every element, from 0 to UBound().
    const QByteArray& Elements() const { return elements_; }
    // Elements 0 to UBound() - 1: the data of an array the library made, and what it reads of a host's.
    QByteArray Data() const;

    friend bool operator==(const ByteArray& a, const ByteArray& b) {
        return a.null_ == b.null_ && a.elements_ == b.elements_;
    }

private:
    QByteArray elements_;
    bool null_ = true;
};

enum class ErrorKind {
    Overflow,        // a number that does not fit where it goes
    InvalidValue,    // a value the member cannot take
    UnknownControl,  // createControl with a name the library does not know
    NotAvailable,    // a member whose frame source, image codec or UDP endpoint the library lacks
};

// A failed call. Only members the host calls throw it; the library's own event, timer and socket handlers
// never let one escape.
class TEMBO_EXPORT TemboError : public std::runtime_error {
public:
    TemboError(ErrorKind kind, const QString& message);
    ~TemboError() override;
    ErrorKind Kind() const { return kind_; }

private:
    ErrorKind kind_;
};

// Creates a control by its name, "Pellox.Tembo", "Pellox.Sorvel" or "Pellox.P2PSocket", with the given
// parent, which owns it (without a parent the caller does). Any other name throws
// TemboError(ErrorKind::UnknownControl) and creates nothing.
TEMBO_EXPORT QObject* createControl(const QString& name, QWidget* parent = nullptr);

// How many Tembo, Sorvel and P2PSocket controls are alive in the process; 0 means the library holds none.
TEMBO_EXPORT int liveControlCount();

}  // namespace pellox
