#pragma once
// The one template that fills every variable object. An attribute function
// opens a VariableTemplate and calls its steps in the template order:
//
//   CDDObject* CAttributeCalculation::CalcAttributes_phys_tag_desc(std::int32_t context,
//                                                                 CDDObject* object) {
//     VariableTemplate v(*this, context, object);
//     v.label("VAH0   Tag  |de|VAH0   Messtelle  |fr|…"_t);   // or v.noLabel()
//     v.help("Text; …"_t);                                   // only if the item has help
//     v.classFlags();                                       // flags from the catalogue
//     v.unit("°C"_t);                                         // only with a constant unit
//     v.text(32);                                           // type and its attributes
//     v.handlingWE();                                       // R, RW, W, WE, When, or none
//     v.preEditActions({ItemId::meth_pre_edit_manu_unit_display});  // only with edit actions
//     return v.done();
//   }
//
// The item is the one the object's definition names (dispatch has checked
// its kind); type code and class flags come from its catalogue entry, the
// same entry that registration announces, so the two cannot disagree.
//
// Types with constant attributes are one call each: floating(range, default,
// format), integer(size, range, default, format) (signed or unsigned by the
// catalogue), enumerated(size, maxIndex[, default]) followed by enumerator(),
// bitEnumerated(size, maxBit) followed by bit(), text(size[, default]).
// kNoRange / kNoDefault stand for what the item lacks. Computed attributes use
// the building blocks instead: floatingType() or integerType(), then
// defaultValue(), minValue()/maxValue() or presetLimit()+setLimit()+putMinLimit()
// /putMaxLimit(), ownFormat() or loadFormat()+putLoadedDisplayFormat().
//
// Conditions are plain C++ if / else / && (which short-circuit left to right)
// over the reader's comparisons (core/CurrentValueReader.h), e.g. equal,
// notEqual, less and greater; a select reads its selector once:
//   if (auto mode = v.select(ItemId::manu_mode); mode.is(0)) { … } else if (mode.is(1)) { … }
//
// An object that is not a variable gets nothing put and causes no host call
// (every value reads as missing); done() hands it back unchanged.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "core/CurrentValueReader.h"
#include "core/ItemId.h"
#include "platform/CommonVariant.h"
#include "platform/StrPP.h"

class CAttributeCalculation;
class CDDEnumerator;
class CDDObject;
class CDDType;
class CDDVariable;
struct CatalogueItem;

struct IntRange {
  std::int32_t lo;
  std::int32_t hi;
};
struct FloatRange {
  double lo;
  double hi;
};
inline constexpr std::nullopt_t kNoRange = std::nullopt;
inline constexpr std::nullopt_t kNoDefault = std::nullopt;

class VariableTemplate : public CurrentValueReader {
 public:
  VariableTemplate(CAttributeCalculation& calculation, std::int32_t context, CDDObject* object);
  VariableTemplate(const VariableTemplate&) = delete;
  VariableTemplate& operator=(const VariableTemplate&) = delete;
  ~VariableTemplate();

  // Label and help: the empty text first, then the item's text. Texts are
  // views, so that a literal's length is known where it is written.
  void noLabel();  // only the empty text
  void label(std::string_view text);
  void help(std::string_view text);

  // Clears the ten class flags, then sets the catalogue's flags, ascending.
  void classFlags();

  void unit(std::string_view text);

  // Constant type attributes in one call each.
  void floating(std::optional<FloatRange> range, std::optional<double> defaultValue,
                const char* format = nullptr);
  void integer(std::int32_t size, std::optional<IntRange> range,
               std::optional<std::int32_t> defaultValue, const char* format = nullptr);
  void enumerated(std::int32_t size, std::int32_t maxIndex,
                  std::optional<std::int32_t> defaultValue = kNoDefault);
  void enumerator(std::int32_t value, std::string_view description, std::string_view help = {});
  // Bit values are 32-bit patterns: 0x80000000 is put as -2147483648.
  void bitEnumerated(std::int32_t size, std::uint32_t maxBit);
  void bit(std::uint32_t value, std::string_view description, std::string_view help = {});
  // Room for `count` more enumerators or bits, where an item adds them from
  // a table: the set then grows once.
  void reserveEntries(std::size_t count);
  void text(std::int32_t size, const char* defaultValue = nullptr);

  // Building blocks for computed attributes, in the order of the type step.
  void floatingType(bool hasRange);
  void integerType(std::int32_t size, bool hasRange);
  void defaultValue(std::int32_t value);
  void defaultValue(double value);
  void defaultValue(const char* text);
  void defaultValue(const CDDCommonVariant& value);  // e.g. a current value
  void minValue(std::int32_t value);
  void minValue(double value);
  void maxValue(std::int32_t value);
  void maxValue(double value);
  // The item's own format: display only for floating point, display and edit
  // for integers.
  void ownFormat(const char* format);
  // A display format chosen by a condition: load one, then put it once.
  void loadFormat(const char* format);
  void putLoadedDisplayFormat();
  // A computed limit: preset the accumulator to the integer 1, let a branch
  // set it, then put it; no branch leaves the integer 1.
  void presetLimit();
  void setLimit(const CDDCommonVariant& value);
  void putMinLimit();
  void putMaxLimit();

  // Handling. None of them for an item without handling attribute.
  void handlingR();
  void handlingRW();
  void handlingW();
  void handlingWE();
  // Clears both flags, then write and read when the condition holds, read
  // alone otherwise. The condition runs after the clearing.
  void handlingWhen(bool (*condition)(VariableTemplate& v));

  void preEditActions(std::initializer_list<ItemId> methods);
  void postEditActions(std::initializer_list<ItemId> methods);

  // Marks the attributes available and returns the object.
  CDDObject* done();

  // manu_alarm_enable_code holds the write-enable code.
  bool writeEnabled();

 private:
  struct Filled {
    CDDVariable* variable;
    const CatalogueItem* item;
  };
  static Filled filledBy(CDDObject* object);
  VariableTemplate(CAttributeCalculation& calculation, std::int32_t context, CDDObject* object,
                   Filled filled);
  CDDType* type() const;
  void newType();
  enum class Limit { Min, Max };
  void putConstantLimit(const CDDCommonVariant& constant, bool negative, Limit which);
  void putLimit(Limit which, const CDDCommonVariant& value);
  void fillEditActions(std::initializer_list<ItemId> methods, bool pre);

  CAttributeCalculation& m_calculation;
  CDDObject* m_object;
  CDDVariable* m_variable;  // null when the object is no variable
  const CatalogueItem* m_item;

  // The function's locals beside the reader's keeper, made when first used:
  // most items use neither. Before that they read as empty.
  CDDCommonVariant& accumulator();
  std::optional<CDDCommonVariant> m_accumulator;
  std::optional<CStrPP> m_workingString;
};
