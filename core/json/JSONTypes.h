#pragma once

#include <QFlags>
#include <QString>
#include <functional>
#include <memory>

class TJSONObject;
class TJSONArray;
class TJSONTableString2;

// Holding an IJSONObject is holding a reference to the value.
using IJSONObject = std::shared_ptr<TJSONObject>;

// The values of a list lie scattered over memory; walking the list waits on each in turn
// unless the next one is asked for ahead of its use.
inline void PrefetchJSONValue(const IJSONObject& value)
{
    __builtin_prefetch(value.get());
}

enum TJSONType : quint8
{
    stNull,
    stBoolean,
    stDouble,
    stDateTime,
    stCurrency,
    stInt,
    stObject,
    stArray,
    stString,
    stMethod
};

// What a path evaluation does at the addressed place.
enum TJSONFindOption
{
    foCreatePath = 1 << 0,
    foPutValue = 1 << 1,
    foDelete = 1 << 2,
    foCallMethod = 1 << 3
};
Q_DECLARE_FLAGS(TJSONFindOptions, TJSONFindOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TJSONFindOptions)

enum TJSONCompareResult
{
    cpLess,
    cpEqu,
    cpGreat,
    cpError
};

// A callable value: This is the value holding the method, Result is set by the callee.
using TJSONMethod =
    std::function<void(const IJSONObject& This, const IJSONObject& Params, IJSONObject& Result)>;

// A fixed-point amount with four decimals, kept scaled by 10000 as the currency kind stores it.
struct TJSONCurrency
{
    qint64 Scaled = 0;

    static TJSONCurrency FromScaled(qint64 scaled) { return TJSONCurrency{scaled}; }
    // Rounds to four decimals, a tie going to the even neighbour; out-of-range amounts saturate.
    static TJSONCurrency FromDouble(double amount);
    double ToDouble() const { return double(Scaled) / 10000.0; }

    friend bool operator==(TJSONCurrency, TJSONCurrency) = default;
};
