#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <set>
#include <span>
#include <unordered_map>
#include <vector>

#include <SDL.h>

namespace engine {

struct DrawItem;
struct Texture;
class OffThreadDecoder;

/// The blend mode, tint and opacity last set on an SDL texture, so that they are set again
/// only when they change.
struct TextureState {
    SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
    SDL_Color mod{255, 255, 255, 255};
};

/// The pictures of the engine's texture cache as SDL textures, under a memory budget, with
/// a screen's small pictures packed into shared texture pages.
///
/// Every SDL texture is a sheet: one picture of its own, or a page holding several. A sheet
/// belongs to the scenes that were on screen when it was drawn; when the last of them has
/// gone, it is released. Sheets small enough to be shared UI (buttons, frames, stars) go to
/// a small least-recently-used shelf first, kept while the shelf's bytes stay within its
/// budget, so that going back and forth between screens does not read them again; a large
/// sheet (a background, a burst, a page) is released at once.
///
/// Pages: before a frame is drawn, the small pictures it shows that are not loaded yet
/// (a new screen's pieces, outlines, cards, buttons) are packed into pages, each picture
/// with a border of its own edge pixels around it, so that filtering at its edges reads
/// what it would read from a texture of its own. The asset files stay as they are.
///
/// Loading ahead: the pictures a coming screen will show can be loaded a step at a time
/// while another screen is on (a small picture decoded onto its page in a step; a large one
/// decoded in one, converted to its texture's format in the next when it must be, and handed
/// to the GPU in a step of its own), packed as a frame would pack them. Given a decoder that
/// works off the game's thread, a large opaque picture (an 8-bit RGB PNG) goes there instead:
/// a step starts it, the steps after wait for it, and the last hands it to the GPU. What is
/// loaded ahead belongs to no scene until the load ahead ends; then it belongs to the scenes
/// on screen, as if their first frame had loaded it. A picture a frame shows before its turn
/// is loaded by that frame, as always.
class SdlTextureCache {
public:
    /// A sheet: one SDL texture, its size and what it belongs to.
    struct Sheet {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        /// Its pixels' size in bytes (4 a pixel).
        std::size_t bytes = 0;
        /// The scenes it belongs to (compared, never followed); none while on the shelf.
        std::vector<const void*> owners;
        /// The owner set last merged in, so that a frame's draws cost one comparison each.
        std::uint64_t ownerGeneration = 0;
        bool shelved = false;
        TextureState state;
    };
    /// A loaded picture: its sheet, where it is on it, and whether it has no see-through pixel.
    struct Entry {
        Sheet* sheet = nullptr;
        SDL_Rect rect{};
        bool opaque = false;
    };

    /// The shelf's budget, and the largest sheet it takes.
    static constexpr std::size_t kSharedBudgetBytes = 4u << 20;
    static constexpr std::size_t kLargestSharedBytes = 512u << 10;
    /// Pictures up to this size on each side go onto pages; a page is at most this wide and high.
    static constexpr int kLargestPagedSide = 640;
    static constexpr int kPageSide = 2048;
    /// The largest side of a picture that is drawn at all (a 4096x4096 picture costs 64 MB).
    static constexpr int kLargestSide = 4096;
    /// The border of repeated edge pixels around each picture on a page.
    static constexpr int kPageBorder = 2;
    /// How much of a PNG file is read to see whether an off-thread decoder takes it.
    static constexpr std::size_t kPngHeadBytes = 4096;

    explicit SdlTextureCache(SDL_Renderer* renderer);
    ~SdlTextureCache();
    /// Large pictures loaded ahead are decoded by `decoder` (not owned) from now on, when it
    /// takes them.
    void decodeOffThread(OffThreadDecoder* decoder);
    /// Hands a large opaque picture to an off-thread decoder (one started before there is a
    /// cache, the first frame's, is taken up where it is); false when it is not such a picture
    /// or the decoder does not take it.
    static bool startOffThread(OffThreadDecoder& decoder, const Texture& texture);
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    /// The scenes on screen from now on (a running scene, or both sides of a transition):
    /// sheets drawn from now on belong to them; sheets of scenes no longer named are
    /// released (or shelved). Cheap when the set is the same as before.
    void setScenes(std::span<const void* const> scenes);
    /// Loads the pictures a frame's items show that are not loaded yet, the small ones
    /// packed into pages together with the small `hidden` ones (pictures the screen will
    /// show later). Cheap when all are loaded.
    void prepare(std::span<const DrawItem> items, std::span<const Texture* const> hidden = {});
    /// Adds pictures to load ahead (those not loaded yet); the small ones are planned onto
    /// pages now, from the sizes their files give.
    void loadAhead(std::span<const Texture* const> pictures);
    /// Does one step of the load ahead; true while steps are left after it.
    bool loadAheadStep();
    bool loadingAhead() const { return next_ < ahead_.size(); }
    /// What becomes of what a load ahead loaded when it ends: the scenes on screen take it
    /// (the screen it was for has come), or only the scenes that have drawn it keep it (the
    /// screen it was for has gone).
    enum class AheadEnd { ToScenesOnScreen, Dropped };
    /// Ends the load ahead: what it loaded belongs to the scenes `end` says from now on (or,
    /// with none, is shelved or released); what it did not load is left to the frames.
    void endLoadAhead(AheadEnd end = AheadEnd::ToScenesOnScreen);
    /// The loaded picture of an engine texture; null for a placeholder or a file SDL cannot
    /// read (logged once per file), which the renderer then draws as a placeholder box.
    const Entry* get(const Texture& texture);
    /// How many pictures are loaded (owned or shelved), on how many sheets, and their bytes.
    std::size_t size() const { return entries_.size(); }
    std::size_t sheets() const { return sheets_.size(); }
    std::size_t bytes() const { return bytes_; }
    /// How many sheets are shelved, and their bytes.
    std::size_t shelved() const { return shelf_.size(); }
    std::size_t shelvedBytes() const { return shelfBytes_; }
    /// Whether a picture is loaded (owned or shelved).
    bool holds(const Texture& texture) const { return entries_.count(&texture) != 0; }

private:
    /// A picture to load ahead: onto a planned page (its index and the picture's place), or
    /// on its own (page -1).
    struct AheadPicture {
        const Texture* texture = nullptr;
        int page = -1;
        int x = 0;
        int y = 0;
    };
    /// A page planned for the load ahead, made at its first picture's turn.
    struct AheadPage {
        int width = 0;
        int height = 0;
        Sheet* sheet = nullptr;
        bool failed = false;
    };
    /// The owner of what is loaded ahead until the load ahead ends.
    const void* aheadOwner() const { return &ahead_; }
    bool isLoadedOrFailed(const Texture* texture) const { return entries_.count(texture) != 0 || failed_.count(texture) != 0; }
    /// Puts a decoded picture onto its place on a page (freeing it); false when it does not
    /// fit the page's format or the size planned, and then it is not freed.
    bool placeOnPage(const Texture& texture, Sheet& sheet, int x, int y, SDL_Surface* picture);
    /// Converts a decoded picture to the format SDL would make its texture in, so that the
    /// upload is only the upload; false (the picture as it was) when there is nothing to
    /// convert or SDL's choice is not plain.
    bool convertForUpload(SDL_Surface*& surface);
    /// A sheet the load ahead made for a picture of its own belongs to it until it ends.
    void ownAhead(Entry* entry);
    /// One step of a large picture loaded ahead: decoded here over three steps, or off the
    /// thread; true while it takes more steps.
    bool largeAheadStep(const Texture& texture);
    /// The picture decoded off the thread as a texture of its own; null when it cannot be.
    Entry* loadDecodedOffThread(const Texture& texture);
    /// Forgets the picture being decoded off the thread, if any.
    void stopOffThread();

    /// Whether a picture is small enough to go onto a page.
    static bool fitsOnAPage(const Texture& texture);
    /// A picture to load: not loaded, not failed before, not already among `missing_`.
    bool isMissing(const Texture* texture) const;
    /// The picture decoded, or null (SDL's error set) when it cannot be or is too large to be.
    SDL_Surface* decode(const Texture& texture);
    Entry* loadAlone(const Texture& texture, SDL_Surface* surface);
    void loadPages(std::vector<const Texture*>& small);
    Sheet& addSheet(SDL_Texture* texture);
    void adopt(Sheet& sheet);
    void release(Sheet& sheet);
    void shelve(Sheet& sheet);
    void unshelve(Sheet& sheet);
    /// Releases the least recently used shelved sheets past the budget; true if any went.
    bool trimShelf();

    SDL_Renderer* renderer_;
    std::unordered_map<const Texture*, Entry> entries_;
    std::list<Sheet> sheets_;
    std::set<const Texture*> failed_;
    /// Shelved sheets, least recently used first.
    std::list<Sheet*> shelf_;
    std::vector<const void*> scenes_;
    /// The scenes named this frame (kept to spare an allocation a frame).
    std::vector<const void*> scenesNow_;
    /// The frame's pictures still to load (kept to spare an allocation a frame).
    std::vector<const Texture*> missing_;
    /// A picture with its border, on its way to a page (kept to spare an allocation a picture).
    std::vector<Uint32> bordered_;
    std::vector<AheadPicture> ahead_;
    std::vector<AheadPage> aheadPages_;
    std::size_t next_ = 0;
    /// The large picture decoded in the last step, handed to the GPU in the next.
    SDL_Surface* decodedAhead_ = nullptr;
    bool convertedAhead_ = false;
    /// Large opaque pictures decoded off the thread (null: all here), whether one is being
    /// decoded there, and whether the picture at `next_` has been tried there (it then goes
    /// the way of the others).
    OffThreadDecoder* offThread_ = nullptr;
    bool decodingOffThread_ = false;
    bool triedOffThread_ = false;
    /// The texture format SDL chooses for each surface format (found once each).
    std::unordered_map<Uint32, Uint32> textureFormats_;
    std::uint64_t generation_ = 1;
    std::size_t bytes_ = 0;
    std::size_t shelfBytes_ = 0;
};

} // namespace engine
