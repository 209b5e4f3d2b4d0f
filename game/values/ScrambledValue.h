#pragma once

#include <string>

#include "game/values/Cryptographer.h"
#include "game/values/TextForm.h"

namespace Quillet::SmartVariables {

// What eint, efloat, edouble and ebool share: the value lives only as the two halves of its
// scrambled text (EncodeKey, new every run), never as the plain number; every read decodes and
// every write encodes. A default-built value was never written and reads as the default of P.
template <class P>
class ScrambledValue {
  public:
    // The two halves of the scrambled text; empty for a value never written.
    const std::string& GetA() const { return a; }
    const std::string& GetB() const { return b; }
    // A second copy scrambled with EncryptKey; empty unless asked for.
    const std::string& GetEncryptedValue() const { return EncryptedValue; }

    void Encrypt(P value) {
        Security::Cryptographer::NumberText text;
        EncryptedValue.assign(Security::Cryptographer::scrambleInto(
            value, Security::Cryptographer::EncryptKey(), text));
    }

    std::string ToString() const { return Security::TextForm::Of(Get()); }

    // Every field compared, not just the numbers read back.
    bool Equals(const ScrambledValue& other) const {
        return a == other.a && b == other.b && EncryptedValue == other.EncryptedValue &&
               autoEncrypt == other.autoEncrypt && serializeValue == other.serializeValue;
    }

  protected:
    ScrambledValue() = default;
    explicit ScrambledValue(P value) : serializeValue(value) { Set(value); }

    P Get() const {
        using Security::Cryptographer;
        if (!EncryptedValue.empty()) {
            return Cryptographer::unscramble<P>(EncryptedValue, {}, Cryptographer::EncryptKey());
        }
        if (a.empty()) {
            return P{};
        }
        return Cryptographer::unscramble<P>(a, b, Cryptographer::EncodeKey());
    }

    // Leaves serializeValue alone: it keeps the number the value was built with.
    void Set(P value) {
        using Security::Cryptographer;
        Cryptographer::NumberText text;
        const std::string_view scrambled =
            Cryptographer::scrambleInto(value, Cryptographer::EncodeKey(), text);
        const std::size_t half = scrambled.size() / 2;
        a.assign(scrambled.substr(0, half));
        b.assign(scrambled.substr(half));
        // An encrypted copy, once made, follows every write: a stale one would win every read.
        if (autoEncrypt || !EncryptedValue.empty()) {
            Encrypt(value);
        }
    }

  private:
    std::string a;
    std::string b;
    std::string EncryptedValue;
    bool autoEncrypt = false;
    P serializeValue{};
};

}  // namespace Quillet::SmartVariables
