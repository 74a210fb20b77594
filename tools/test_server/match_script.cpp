/*
 * Lays out a whole card match as a fixed list of steps and builds the few replies that depend on
 * what the client did. match_steps encodes most packets in advance and leaves named replies where
 * the client's own card matters; build_match_reply makes those when given the request. The two
 * share no state: both derive card ids from kRounds and faces from the id's number, so they agree
 * on the cards. The steps must keep their order, since later packets move or change cards that
 * earlier ones dealt.
 */
#include "match_script.hpp"

#include <algorithm>  // copy
#include <stdexcept>  // option errors
#include <utility>    // move

#include "misbehaviour.hpp"
#include "wire/codec.hpp"

namespace quillfen::test_server {

namespace {

using nlohmann::json;

constexpr int kHandSize = 5;
constexpr int kDeckSize = 8;
// The bank after the bids, and the numbers the script's mutations change it to.
constexpr std::int64_t kStartBank = 40;
constexpr std::int64_t kBadFrameBank = 77;

// Round r's card ids: the player's hand and deck, the rival's hand and deck.
struct RoundIds {
    const char* hand;
    const char* deck;
    const char* rival_hand;
    const char* rival_deck;
};
// The prefixes all differ, so an id such as h1 or k1 belongs to one round, owner and pile only.
constexpr RoundIds kRounds[] = {{"h", "d", "e", "f"}, {"k", "m", "g", "n"}};

Id card_id(const char* prefix, int n) {
    return Id{prefix + std::to_string(n)};
}

// The world's cards that can be dealt: neither the hero nor the penalty card.
std::vector<Card> playable(const Catalogue& world) {
    // The penalty card is known by its id, the hero by its kind. The default world leaves 8 of its
    // 10 cards, the unlisted skeleton among them.
    std::vector<Card> out;
    for (const Card& c : world.cards) {
        if (c.id != "Penalty" && !c.kinds.contains(CardKind::Hero))
            out.push_back(c);
    }
    return out;
}

// The first hero found; the pointer leads into world.cards, so it holds only while that vector is
// left unchanged.
const Card* hero_of(const Catalogue& world) {
    for (const Card& c : world.cards) {
        if (c.kinds.contains(CardKind::Hero))
            return &c;
    }
    return nullptr;
}

// The face behind a scripted id: its number picks a playable card of the world.
Card face_of(const Catalogue& world, const Id& id) {
    // In one world the same id always yields the same face, so nothing has to remember what was
    // dealt. With the 8 playable default cards, h3 is entry 3, elf_archer, and d8 wraps to entry
    // 0, fire_imp. An id without digits counts as 0.
    const std::vector<Card> cards = playable(world);
    int n = 0;
    for (const char c : id.text) {
        if (c >= '0' && c <= '9')
            n = n * 10 + (c - '0');
    }
    return cards.empty() ? Card::placeholder() : cards[static_cast<std::size_t>(n) % cards.size()];
}

// Encodes the packet at once, so its contents are fixed when the list is built, not when the step
// runs.
Step send(const Packet& p) {
    return step::SendBytes{frame_with_packet(wire::encode(p)), false};
}

Step reply(const char* name, json params = json::object()) {
    return step::Send{name, std::move(params)};
}

// The client's packet, or the delay when the script does not wait for it.
Step client_turn(const MatchOptions& o, const char* packet) {
    if (o.wait_for_client)
        return step::Expect{{packet}, std::chrono::milliseconds{60000}};
    return step::Sleep{o.delay};
}

Location row(const Id& p) {
    return Location{location::Row{p}};
}
Location hand(const Id& p) {
    return Location{location::Hand{p}};
}

Packet next_turn(const Id& player) {
    // Wall clock time in Unix milliseconds, read when this function runs; the message carries the
    // moment 30 seconds later.
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    return packet::GameNextTurn{GameNextTurnMessage{player, now + 30000}};
}

Packet round_start(const Catalogue& world, const RoundIds& ids, RoundAbility ability) {
    GameRoundStartMessage m;
    for (int i = 1; i <= kHandSize; ++i) {
        // The player gets ids with faces, but only the ids of the rival's cards; the face of one
        // the rival plays comes with its reveal.
        m.player_hand.add(card_id(ids.hand, i), face_of(world, card_id(ids.hand, i)));
        m.enemy_hand.ids.push_back(card_id(ids.rival_hand, i));
    }
    for (int i = 1; i <= kDeckSize; ++i) {
        m.player_deck.add(card_id(ids.deck, i), face_of(world, card_id(ids.deck, i)));
        m.enemy_deck.ids.push_back(card_id(ids.rival_deck, i));
    }
    m.round_ability = std::move(ability);
    return packet::GameRoundStart{m};
}

Packet mutations(std::vector<GameMutation> list) {
    return packet::GameStateMutation{std::move(list)};
}

// The rival plays its first hand card of the round and draws one.
Packet rival_plays(const Catalogue& world, const RoundIds& ids, const Id& rival, std::int64_t bank) {
    const Id played = card_id(ids.rival_hand, 1);
    // The reveal comes first because the change to the played card refers to the same id once it
    // lies in the row. In round 1 this is e1 played and f1 drawn.
    return mutations({
        mutation::MoveCardReveal{played, face_of(world, played), row(rival)},
        mutation::MoveCard{card_id(ids.rival_deck, 1), hand(rival)},
        mutation::ChangePlayedCard{played, change_card::ModifyDeBuff{1}},
        mutation::NewBank{bank},
    });
}

// The id of the hand card the client played, or the fallback.
std::optional<IncomingCard> played_card(const ReplyContext& context) {
    const auto* play = context.request ? std::get_if<packet::GamePlayCard>(context.request) : nullptr;
    if (!play)
        return std::nullopt;
    return play->card;
}

}  // namespace

MatchOptions parse_match_options(const json& j, const std::string& where) {
    if (!j.is_object())
        throw std::invalid_argument(where + ": match options must be an object");
    // Options not given keep the defaults of MatchOptions. A value that get cannot convert throws
    // nlohmann::json's own exception, not invalid_argument.
    MatchOptions o;
    for (const auto& [key, value] : j.items()) {
        if (key == "id") {
            o.id = value.get<std::string>();
        } else if (key == "delay_ms") {
            const std::int64_t ms = value.get<std::int64_t>();
            if (ms < 0)
                throw std::invalid_argument(where + ": delay_ms must not be negative");
            o.delay = std::chrono::milliseconds{ms};
        } else if (key == "wait_for_client") {
            o.wait_for_client = value.get<bool>();
        } else if (key == "bad_frame") {
            o.bad_frame = value.get<bool>();
        } else if (key == "rounds") {
            o.rounds = value.get<int>();
            // kRounds holds ids for two rounds, and match_steps is written out for no more.
            if (o.rounds < 1 || o.rounds > 2)
                throw std::invalid_argument(where + ": rounds must be 1 or 2");
        } else {
            throw std::invalid_argument(where + ": unknown match option \"" + key + "\"");
        }
    }
    return o;
}

std::vector<Step> match_steps(const Catalogue& world, const MatchOptions& o) {
    const Id me = world.profile.id;
    const Id rival{kRivalId};
    const Id game{o.id};
    std::vector<Step> steps;
    const auto pause = [&] { steps.push_back(step::Sleep{o.delay}); };

    GameFoundMessage found;
    found.id = game;
    found.profiles[me] = world.profile.public_;
    found.profiles[rival] = PlayerPublicProfile{rival, "Rival", 1150, 20, 9, 11};
    found.bid_timeout = 30;
    steps.push_back(send(packet::GameFound{found}));
    steps.push_back(client_turn(o, "GamePlayerPlaceBid"));
    steps.push_back(send(packet::GameEnemyPlacedBid{}));
    pause();

    GameStartedMessage start;
    start.id = game;
    start.turn = GameNextTurnMessage{me, 0};
    start.bank = kStartBank;
    start.enemy_id = rival;
    start.player_id = me;
    start.round_ability = RoundAbility{round_ability::BuffAttackRandomCard{2}};
    if (const Card* hero = hero_of(world))
        start.player_hero = std::pair{Id{"hero1"}, *hero};
    steps.push_back(send(packet::GameStarted{start}));
    steps.push_back(send(round_start(world, kRounds[0], start.round_ability)));
    steps.push_back(send(next_turn(me)));

    // Round 1: the player plays, the rival answers, both pass.
    steps.push_back(client_turn(o, "GamePlayCard"));
    // Must follow the client's turn directly: the card played there is not known until then, and
    // build_match_reply takes it from the request.
    steps.push_back(reply("GameStateMutation", {{"answer", "play"}}));
    if (o.bad_frame) {
        steps.push_back(step::SendBytes{bad_mutation_frame(), false});
        // The frame before this one has an altered variant index, so a bank of 77 reaches the
        // client only if it goes on reading after that frame.
        steps.push_back(send(mutations({mutation::NewBank{kBadFrameBank}})));
    }
    steps.push_back(send(next_turn(rival)));
    pause();
    steps.push_back(send(rival_plays(world, kRounds[0], rival, 60)));
    steps.push_back(send(next_turn(me)));
    steps.push_back(client_turn(o, "GamePlayPass"));
    steps.push_back(send(packet::GamePlayerPassed{me}));
    steps.push_back(send(packet::GamePlayerPassed{rival}));
    steps.push_back(send(packet::GameRoundEnd{game_result::Winner{me, 12, 5}}));
    pause();

    if (o.rounds >= 2) {
        // Round 2: the rival opens, the player's card is swapped with the rival's.
        steps.push_back(
            send(round_start(world, kRounds[1], RoundAbility{round_ability::MultiplyBank{2.0f}})));
        steps.push_back(send(next_turn(rival)));
        pause();
        // Puts g1 in the rival's row, where the play_swap reply below needs it to swap it with the
        // player's card.
        steps.push_back(send(rival_plays(world, kRounds[1], rival, 80)));
        steps.push_back(send(next_turn(me)));
        steps.push_back(client_turn(o, "GamePlayCard"));
        steps.push_back(reply("GameStateMutation", {{"answer", "play_swap"}}));
        steps.push_back(send(packet::GamePlayerPassed{rival}));
        steps.push_back(send(packet::GameRoundEnd{game_result::Winner{me, 9, 4}}));
        pause();
    }

    GameFinishedMessage done;
    done.winner = world.profile.public_;
    done.result = game_result::Winner{me, 2, 0};
    done.items = {CraftItemStack{world.items.empty() ? CraftItem{} : world.items.front(), 2}};
    done.rating_change = 15;
    done.gold = 30;
    steps.push_back(send(packet::GameFinished{done}));
    return steps;
}

std::optional<Packet> build_match_reply(std::string_view name, const json& params,
                                        const ReplyContext& context) {
    if (name == "Chat") {
        const auto* chat = context.request ? std::get_if<packet::Chat>(context.request) : nullptr;
        if (!chat)
            return std::nullopt;
        return Packet{*chat};
    }
    if (name != "GameStateMutation" || !params.contains("answer"))
        return std::nullopt;
    const std::string answer = params.at("answer").get<std::string>();
    const bool swap = answer == "play_swap";
    if (!swap && answer != "play")
        throw std::invalid_argument("unknown answer \"" + answer + "\"");
    // The answer's name also picks the round: play uses the ids of round 1, play_swap those of
    // round 2.
    const RoundIds& ids = kRounds[swap ? 1 : 0];
    const Id me = context.catalogue.profile.id;
    const Id rival{kRivalId};
    const std::optional<IncomingCard> played = played_card(context);
    if (played && std::holds_alternative<incoming_card::HeroCard>(*played)) {
        const Card* hero = hero_of(context.catalogue);
        const Id id = std::get<incoming_card::HeroCard>(*played).id;
        // The hero is not among the dealt cards, so it is spawned into the row instead of
        // revealed. This returns early: the draw, bank change and swap below do not follow.
        return mutations({mutation::SpawnCard{id, hero ? *hero : Card::placeholder(), row(me), hand(me)}});
    }
    // Without a usable request the first hand card stands in, h1 or k1, so the match can go on
    // when the script does not wait for the client.
    const Id id = played && std::holds_alternative<incoming_card::Card>(*played)
                      ? std::get<incoming_card::Card>(*played).id
                      : card_id(ids.hand, 1);
    std::vector<GameMutation> list = {mutation::MoveCardReveal{id, face_of(context.catalogue, id), row(me)}};
    if (!swap) {
        // The player's d1 is drawn and the bank goes from its starting 40 to 45.
        list.push_back(mutation::ChangePlayedCard{id, change_card::ModifyAttack{2}});
        list.push_back(mutation::MoveCard{card_id(ids.deck, 1), hand(me)});
        list.push_back(mutation::NewBank{kStartBank + 5});
    } else {
        list.push_back(mutation::SwapPlayedCard{id, card_id(ids.rival_hand, 1)});
        // The face is taken from s7, not from the card's own id s1: 7 % 8 picks skeleton in the
        // default world.
        list.push_back(mutation::SpawnCard{Id{"s1"}, face_of(context.catalogue, Id{"s7"}), row(rival),
                                           Location{location::Void{}}});
        list.push_back(mutation::DestroyCard{card_id(ids.deck, 2)});
        list.push_back(
            mutation::ChangeHandCard{card_id(ids.hand, 2), change_card::ChangeRarity{Rarity::Rare}});
    }
    return mutations(std::move(list));
}

// Encodes a valid mutation and then overwrites its variant index with 99, so that the packet
// around it stays as it was and only the mutation is altered. The list must hold this one mutation
// only, because its start is found by counting back from the end.
std::vector<std::uint8_t> bad_mutation_frame() {
    const GameMutation good{mutation::NewBank{kBadFrameBank}};
    std::vector<std::uint8_t> bytes = wire::encode(Packet{packet::GameStateMutation{{good}}});
    // The mutation's u32 variant index starts where its encoding does, at the end.
    const std::size_t at = bytes.size() - wire::encode(good).size();
    const std::vector<std::uint8_t> unknown = wire::encode(std::uint32_t{99});
    std::copy(unknown.begin(), unknown.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return frame_with_packet(bytes);
}

}  // namespace quillfen::test_server
