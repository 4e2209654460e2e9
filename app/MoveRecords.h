#pragma once

class AppDatabases;
class PuzzlePacks;

// The packs' best move counts in their record files "relax<NN>.mvs" and "challenge<NN>.mvs" of
// the writable directory, and the solve that keeps its writes together in the users database. A
// missing file loads as zeros; a save replaces the file in one step. Main thread only.
class MoveRecords {
public:
    MoveRecords(const AppDatabases& databases, PuzzlePacks& packs) : databases_(databases), packs_(packs) {}
    MoveRecords(const MoveRecords&) = delete;
    MoveRecords& operator=(const MoveRecords&) = delete;

    // Stores the count and rewrites the pack's record file of that mode; during a solve the record
    // is kept with the solve instead and reaches its file when the solve is committed.
    void setMovesForPuzzle(unsigned puzzle, unsigned pack, unsigned mode, int moves);

    // Between beginSolve and commitSolve the users database's writes go into one transaction, the
    // records into its table "solve_records"; after the commit they are written into their record
    // files and the table is emptied. Without a users database, or when the transaction cannot
    // start, each write goes out on its own (logged).
    void beginSolve();
    void commitSolve();
    bool isSolveOpen() const { return solveOpen_; }
    // Every record the table "solve_records" still holds goes into its pack (when it is a first or
    // better record) and its record file, then the table is emptied.
    void writeJournaledRecords();

    void saveAll();
    // Ends with writeJournaledRecords.
    void loadAll();
    // Zeroes and writes every record.
    void resetAll();

private:
    const AppDatabases& databases_;
    PuzzlePacks& packs_;
    bool solveOpen_ = false;
};
