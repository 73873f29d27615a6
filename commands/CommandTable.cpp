// Init's stores of the command functions, and the rows of the command table
// that registration hands over as request and reply sets.
#include "core/AttributeCalculation.h"
#include "core/TransactionSets.h"

void CAttributeCalculation::storeCommandFunctions() {}

std::span<const CommandTransactionSets> commandTransactionSets() { return {}; }
