/*
 * Builds the CREATE TABLE statement for a table definition, with columns in the order of its span.
 */
#include "tools/verify/UsersDatabaseContent.h"

namespace tools {

std::string createTableSql(const TableDefinition& table)
{
    std::string sql = "CREATE TABLE " + std::string(table.name) + "(";
    for (size_t index = 0; index < table.columns.size(); ++index) {
        const ColumnDefinition& column = table.columns[index];
        sql += (index > 0 ? ", " : "") + std::string(column.name) + " " + std::string(column.type);
        if (column.primaryKey)
            sql += " PRIMARY KEY";
        // The default is inserted as SQL text without quoting: theme_count becomes "theme_count
        // INTEGER DEFAULT 3".
        if (!column.defaultValue.empty())
            sql += " DEFAULT " + std::string(column.defaultValue);
    }
    return sql + ")";
}

}  // namespace tools
