// The rows of the command table that registration hands over as request and
// reply sets.
#include "core/TransactionSets.h"

std::span<const CommandTransactionSets> commandTransactionSets() { return {}; }
