# fails: expected a shown object bound to Stage10_03.TapDoor
# While the shutter is shut its passage cannot be tapped.
set-flag STORY_WATCH_KEY_30 1
wait 1
load Stage10Scene
wait 0.1
tap Stage10_03.TapDoor
