// The table actions and results that the scheduler calls: the end-of-hand score sheet. The results work
// brings it; until then the sheet shows nothing. Tests put a recording one in place.
#pragma once

namespace tovrak {

class Client;

class TableActions {
public:
    virtual ~TableActions() = default;
    // Lays out the hand's score sheet, saves it and starts the ready count-down.
    virtual void ShowScoreSheet(Client& c) = 0;
};

class PlainTableActions final : public TableActions {
public:
    void ShowScoreSheet(Client&) override {}
};

}  // namespace tovrak
