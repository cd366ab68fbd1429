# Stage 2's passage back to stage 1 tapped twice: one scene switch. The
# player who already walks right in stage 1 stays where they went.
set-flag STORY_WATCH_KEY_00 1
set-flag STORY_WATCH_KEY_01 1
set-flag STORY_WATCH_KEY_02 1
wait 1
load Stage02Scene
wait 0.5
tap Stage02_01.TapHole
expect visible Stage02Scene.tapCover
wait 0.1
tap-at Stage02_01.TapHole
wait 0.1
tap-at Stage02_01.TapHole
wait 0.15
expect scene Stage01Scene
tap PlayModeObj.TapRight
expect visible Stage01_02
wait 0.5
expect scene Stage01Scene
expect visible Stage01_02
expect visible PlayModeObj.MoveParts_Left
