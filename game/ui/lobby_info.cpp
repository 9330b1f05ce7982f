/*
 * Ties each scene reference of the lobby to the field name it is registered under. The names are
 * separate strings, so renaming a member does not change its registered name.
 */
#include "game/ui/lobby_info.h"

#include "engine/assets/field_codec.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace game {

void LobbyInfo::Register(engine::TypeBuilder<LobbyInfo>& t) {
    t.Field("Base", &LobbyInfo::Base);
    t.Field("Hangar", &LobbyInfo::Hangar);
    t.Field("Battle", &LobbyInfo::Battle);
    t.Field("JumpGate", &LobbyInfo::JumpGate);
    t.Field("ViewDetails", &LobbyInfo::ViewDetails);
    t.Field("PlanetTF", &LobbyInfo::PlanetTF);
    t.Field("FighterPoint", &LobbyInfo::FighterPoint);
    t.Field("VDPoint1", &LobbyInfo::VDPoint1);
    t.Field("VDPoint2", &LobbyInfo::VDPoint2);
}

}  // namespace game
