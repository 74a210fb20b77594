/*
 * Shows the rounds as a table in two passes. The results first become columns of text and colour,
 * judged from the local player's side, and these are then turned sideways into three rows of text
 * entities. The rows are built in step, one cell per round in each, so one measured width serves
 * to centre all three.
 */
#include "match/round_results.hpp"

#include <utility>  // move

#include "toolkit/palette.hpp"     // colours by role
#include "toolkit/rl_backend.hpp"  // text entities and rows

namespace quillfen {

namespace {

constexpr float kCellWidth = 150.0f;
constexpr float kLabelGap = 12.0f;

std::string cell_text(std::int64_t number, const GameResult& result, const std::optional<Id>& player) {
    return "[" + std::to_string(number) + "] " + result.get_text(player ? player->text : std::string{});
}

std::vector<GuiEntity> labelled_row(std::uint32_t layer, const char* label) {
    // The label takes one cell width and a fixed gap in each row, which keeps the cells of a round
    // below one another.
    return {RlBackend::gui_text(layer, 24, label, palette::kOutline, kCellWidth),
            GuiEntity{GuiEntity::Spacer{kLabelGap}}};
}

GuiEntity cell_entity(std::uint32_t layer, const RoundCell& cell) {
    return RlBackend::gui_text(layer, 34, cell.text, cell.color, kCellWidth);
}

}  // namespace

std::vector<RoundColumn> round_columns(const std::vector<GameResult>& results, const std::optional<Id>& local,
                                       const std::optional<Id>& opponent) {
    std::vector<RoundColumn> columns;
    columns.reserve(results.size());
    for (std::size_t i = 0; i < results.size(); ++i) {
        const GameResult& result = results[i];
        RoundColumn column{"R" + std::to_string(i + 1), {}, {}};
        if (const auto* winner = std::get_if<game_result::Winner>(&result)) {
            // With 12 for the winner and 9 for the other, a local win gives the local cell 12 and
            // the opponent's 9; otherwise the two swap. The opponent's id is not compared.
            const bool local_won = local && winner->winner == *local;
            const std::int64_t local_number = local_won ? winner->winner_value : winner->other_value;
            const std::int64_t opponent_number = local_won ? winner->other_value : winner->winner_value;
            // Colours follow the cell's own outcome: the winner's cell is positive, the loser's
            // danger.
            column.opponent = {cell_text(opponent_number, result, opponent),
                               local_won ? palette::kDanger : palette::kPositive};
            column.local = {cell_text(local_number, result, local),
                            local_won ? palette::kPositive : palette::kDanger};
        } else {
            // A result that is not a Winner puts 0 in both cells, in the neutral outline colour.
            column.opponent = {cell_text(0, result, opponent), palette::kOutline};
            column.local = {cell_text(0, result, local), palette::kOutline};
        }
        columns.push_back(std::move(column));
    }
    return columns;
}

void render_round_results(RlBackend& backend, Rect area, const std::vector<GameResult>& results,
                          const std::optional<Id>& local, const std::optional<Id>& opponent) {
    const std::uint32_t layer = backend.gui_layer;
    std::vector<GuiEntity> header = labelled_row(layer, "#");
    std::vector<GuiEntity> opponent_row = labelled_row(layer, "Opponent");
    std::vector<GuiEntity> local_row = labelled_row(layer, "You");
    for (const RoundColumn& column : round_columns(results, local, opponent)) {
        header.push_back(RlBackend::gui_text_bold(layer, 44, column.header, palette::kOutline, kCellWidth));
        opponent_row.push_back(cell_entity(layer, column.opponent));
        local_row.push_back(cell_entity(layer, column.local));
    }
    float width = 0.0f;
    // Adds up the advances before the rows are placed, since x depends on the total width.
    for (const GuiEntity& entity : opponent_row)
        width += backend.gui_render_entity(entity, false, true, 0.0f, 0.0f, kRoundRowHeight).advance;
    // In an area from 0 to 1000 a row 612 wide starts at 500 - 306 = 194.
    const float x = area.x + area.width / 2.0f - width / 2.0f;
    backend.gui_render_entities(header, false, x, area.y, kRoundRowHeight);
    backend.gui_render_entities(opponent_row, false, x, area.y + kRoundOpponentRow, kRoundRowHeight);
    backend.gui_render_entities(local_row, false, x, area.y + kRoundLocalRow, kRoundRowHeight);
}

}  // namespace quillfen
