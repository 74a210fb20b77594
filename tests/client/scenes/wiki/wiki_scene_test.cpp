// The gallery scene in a real window with the real App: of a long page only the cards in
// the view have their faces composed.
#include "scenes/wiki/wiki_scene.hpp"
#include "cards/card_faces.hpp"  // the face store

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "cards/card_face.hpp"
#include "core/app/app.hpp"
#include "startup/startup.hpp"
#include "toolkit/gui_fixture.hpp"
#include "toolkit/lent_textures.hpp"

namespace quillfen {
namespace {

class WikiSceneTest : public test::GuiTest {
  protected:
    static inline std::optional<testing::LentTextures> textures_;

    static void SetUpTestSuite() {
        GuiTest::SetUpTestSuite();
        textures_.emplace(std::initializer_list<const char*>{"border", "bg_wood_dark"});
    }
    static void TearDownTestSuite() { textures_.reset(); }

    void SetUp() override {
        GuiTest::SetUp();
        services = ServiceContainer::create({"quillfen"});
        register_connection_and_scenes(services);
        app = std::make_shared<App>(services, client_scenes(*services));
        services->register_service(app);
        wiki = services->get<WikiScene>();
    }

    std::shared_ptr<ServiceContainer> services;
    std::shared_ptr<App> app;
    std::shared_ptr<WikiScene> wiki;
};

TEST_F(WikiSceneTest, OnlyTheCardsInTheViewAreComposed) {
    // Forty cards of one tier, two a row at 800 pixels, in the order of their names.
    for (int i = 0; i < 40; ++i) {
        Card card;
        card.id = "card_" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        card.is_listed = true;
        card.tier = Tier{1};
        app->catalogue.insert(card.id, card);
    }
    wiki->update(make_scene_frame(*app, 0.0f));
    const auto key = [&](std::size_t i) { return card_face_key(wiki->cards.lock()->at(1).at(i).first); };
    FaceCache& faces = card_faces().cache;
    faces.frame_budget = std::chrono::seconds{10};  // every card in view is composed at once

    struct Case {
        float scroll;
        std::size_t first, last;  // the cards [first, last) on screen
    };
    // The first row's faces span y 256 to 648 at the page's top; rows are 456 apart.
    const Case cases[] = {{0.0f, 0, 2}, {-912.0f, 2, 6}, {-456.0f * 15.0f, 28, 32}};
    for (const Case& c : cases) {
        frame([&] { wiki->render(make_scene_frame(*app, 0.0f)); });  // the scroll panel exists
        backend().scroll_panels.at(kGalleryPanel).scroll.y = c.scroll;
        faces.clear();
        faces.begin_frame();
        frame([&] { wiki->render(make_scene_frame(*app, 0.0f)); });
        for (std::size_t i = 0; i < 40; ++i) {
            const bool shown = i >= c.first && i < c.last;
            EXPECT_EQ(faces.contains(key(i)), shown) << "scroll " << c.scroll << ", card " << i;
        }
    }
    faces.frame_budget = kFaceFrameBudget;
}

}  // namespace
}  // namespace quillfen
