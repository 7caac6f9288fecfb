// The client object: it owns all state of the table client, as plain structs the subsystems share, and the
// runtime services they use. A test builds a fresh one.
#pragma once

#include "platform/Runtime.h"
#include "table/TableModel.h"

namespace tovrak {

class Client {
public:
    explicit Client(Runtime& runtime) : rt(runtime) {}
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    Runtime& rt;
    TableState table;
};

}  // namespace tovrak
