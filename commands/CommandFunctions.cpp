// The command attribute functions: each hands its row of the command table
// to one template, which puts the address, index, operation and the one
// transaction into the host's command object.
#include "commands/CommandTable.h"
#include "core/AttributeCalculation.h"

namespace {

// What every data item of this device is: a plain variable, unmasked, added
// with no further qualifier.
constexpr enumDDDataItemType kVariableDataItem = 1;
constexpr std::int32_t kNoMask = 0;
constexpr std::int32_t kNoQualifier = -1;

}  // namespace

CDDObject* CAttributeCalculation::fillCommand(std::int32_t context, CDDObject* object,
                                              const CommandRow* row) {
  if (row == nullptr) return object;  // not a command of the table
  CObjectKeeper keeper;
  auto* command = static_cast<CDDCommand*>(object);
  if (row->address.blockAddressed()) {
    // Asked for on every request: the block object may differ by context.
    IItemRepository* items = repository();
    const CDDObject* block =
        items != nullptr ? keeper.keep(items->getObject(context, definitionOf(row->address.block)))
                         : nullptr;
    // A host without a block object for the context leaves the command without one.
    if (const auto* found = dynamic_cast<const CDDBlock*>(block)) command->putBlock(*found);
  } else {
    command->setSlot(std::make_unique<CDDSlot>(row->address.slot));
  }
  command->setIndex(std::make_unique<CDDIndex>(row->index));
  command->putOperation(row->operation);
  // A new set each time: a repeated request replaces the transaction, never adds one.
  command->setTransactionSet(std::make_unique<CDDTransactionSet>());
  const auto transaction = std::make_unique<CDDTransaction>(kCommandTransaction);
  transaction->setRequest(std::make_unique<CDDDataItemList>());
  addDataItems(transaction->getRequest(), row->request());
  transaction->setReply(std::make_unique<CDDDataItemList>());
  addDataItems(transaction->getReply(), row->reply());
  command->getTransactionSet()->Insert(std::move(*transaction));
  command->putAttributesAvailable(true);
  return object;
}

void CAttributeCalculation::addDataItems(CDDDataItemList* list, std::span<const ItemId> variables) {
  list->Reserve(variables.size());
  for (const ItemId variable : variables) {
    CDDDataItem item;
    item.putKind(kVariableDataItem);
    item.getReference()->putDefinition(definitionOf(variable));
    item.putMask(kNoMask);
    list->Add(std::move(item), kNoQualifier, kNoQualifier);
  }
}

// clang-format off
#define COMMAND(item, address, index, operation, ...)                                      \
  CDDObject* CAttributeCalculation::CalcAttributes_##item(std::int32_t context,              \
                                                          CDDObject* object) {               \
    return fillCommand(context, object, commandRowOf(object->getcDefinition().getID()));     \
  }
#include "commands/Commands.def"
#undef COMMAND
// clang-format on
