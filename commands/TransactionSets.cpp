// Registration of every command's request and reply sets, from the rows of
// the command table that the command attribute functions also fill from.
#include "commands/CommandTable.h"
#include "core/AttributeCalculation.h"

namespace {

// The run is split in two registration steps; the split carries no meaning
// to the host, which sees one run in ascending id.
constexpr ItemId kFirstContinued = ItemId::read_manu_relay_timer_pause_time;

}  // namespace

void CAttributeCalculation::RegisterTransactionSets() {
  for (const CommandRow& row : commandTable()) {
    if (row.command < kFirstContinued) registerTransactionSets(row);
  }
  RegisterTransactionSetsContinued();
}

void CAttributeCalculation::RegisterTransactionSetsContinued() {
  for (const CommandRow& row : commandTable()) {
    if (row.command >= kFirstContinued) registerTransactionSets(row);
  }
}

void CAttributeCalculation::registerTransactionSets(const CommandRow& row) {
  const auto reference =
      std::make_unique<CDDTransactionRef>(kCommandTransaction, definitionOf(row.command));
  const auto request = definitionSet(row.request());
  const auto reply = definitionSet(row.reply());
  if (IItemRepository* items = repository()) items->putRequestSet(reference.get(), request.get());
  if (IItemRepository* items = repository()) items->putReplySet(reference.get(), reply.get());
}

std::unique_ptr<CDDDefinitionSet> CAttributeCalculation::definitionSet(
    std::span<const ItemId> items) const {
  auto set = std::make_unique<CDDDefinitionSet>();
  for (const ItemId item : items) set->Insert(definitionOf(item));
  return set;
}
