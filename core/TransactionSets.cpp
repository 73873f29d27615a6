// Registration of every command's request and reply sets.
#include "core/TransactionSets.h"

#include "core/AttributeCalculation.h"

void CAttributeCalculation::RegisterTransactionSets() {
  for (const CommandTransactionSets& row : commandTransactionSets()) {
    const auto reference = std::make_unique<CDDTransactionRef>(0, definitionOf(row.command));
    const auto request = definitionSet(row.request);
    const auto reply = definitionSet(row.reply);
    m_pHost->getRepository()->putRequestSet(reference.get(), request.get());
    m_pHost->getRepository()->putReplySet(reference.get(), reply.get());
  }
}

std::unique_ptr<CDDDefinitionSet> CAttributeCalculation::definitionSet(
    std::span<const ItemId> items) const {
  auto set = std::make_unique<CDDDefinitionSet>();
  for (const ItemId item : items) set->Insert(definitionOf(item));
  return set;
}
