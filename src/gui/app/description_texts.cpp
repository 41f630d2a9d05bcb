/*
 * Maps each text shown in the window to its field and read rule, then goes through the
 * shifted-text functions of the core. Reading computes the byte offset itself and needs the rule;
 * writing passes the item number on and needs the field alone.
 */
#include "gui/app/description_texts.h"

#include "core/gamedata/shifted_text.h"
#include "gui/widgets/cp1251_text.h"

namespace tarvex {
namespace {

struct FieldRule {
  ShiftedField field;
  ShiftedReadRule rule;
};

FieldRule RuleOf(DescText which) {
  switch (which) {
    case DescText::kShortName: return {ShiftedField::kShortName, ShiftedReadRule::kList};
    case DescText::kLongName: return {ShiftedField::kLongName, ShiftedReadRule::kPlain};
    case DescText::kDescription: return {ShiftedField::kDescription, ShiftedReadRule::kList};
    case DescText::kShopName: return {ShiftedField::kShopName, ShiftedReadRule::kPlain};
    case DescText::kShopDescription:
      return {ShiftedField::kShopDescription, ShiftedReadRule::kPlain};
  }
  // Reached only by a value outside the enumerators.
  return {ShiftedField::kShortName, ShiftedReadRule::kList};
}

}  // namespace

QString ReadDescText(ByteSpan buffer, int item, DescText which) {
  // Checked before the cast below, where a negative item would turn into a huge offset.
  if (item < 0 || item >= kDescRecordCount) return {};
  const FieldRule r = RuleOf(which);
  const std::size_t offset = static_cast<std::size_t>(item) * kDescRecordSize + FieldOffset(r.field);
  return Cp1251ToQString(ReadShiftedText(buffer, offset, r.rule));
}

void WriteDescText(MutableByteSpan buffer, int item, DescText which, const QString& text) {
  WriteShiftedText(buffer, item, RuleOf(which).field, QStringToCp1251(text));
}

}  // namespace tarvex
