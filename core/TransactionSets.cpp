// Registration of every command's request and reply sets.
#include "core/TransactionSets.h"

#include "core/AttributeCalculation.h"

namespace {

// Inserts the definition at each id in the span's order, so wire order and repeats reach the set
// as the row lists them; every id must index the definitions array.
std::unique_ptr<CDDDefinitionSet> definitionSet(CDDDefinition* const* definitions,
                                                std::span<const std::int32_t> ids) {
  auto set = std::make_unique<CDDDefinitionSet>();
  for (const std::int32_t id : ids) set->Insert(*definitions[id]);
  return set;
}

}  // namespace

void CAttributeCalculation::RegisterTransactionSets() {
  for (const CommandTransactionSets& row : commandTransactionSets()) {
    // The reference and both sets are freed at the end of each row, after both put calls.
    const auto reference = std::make_unique<CDDTransactionRef>(0, *m_definitions[row.command]);
    const auto request = definitionSet(m_definitions, row.request);
    const auto reply = definitionSet(m_definitions, row.reply);
    // repository() is asked for anew before each put; when it is null, that put is skipped and the
    // row's objects are still freed.
    if (IItemRepository* items = repository()) items->putRequestSet(reference.get(), request.get());
    if (IItemRepository* items = repository()) items->putReplySet(reference.get(), reply.get());
  }
}
