# A failed ad load retries every 3 s for as long as loads fail; once one
# succeeds the interstitial is ready. (The splash switches the debug log
# off outside development mode, so the log is switched on at the title.)
ad-load interstitial fail
ad-load rewarded fail
wait 0.6
debug-log on
clear-log
wait 2.5
expect log "LoadInterstitial"
expect log "HandleFailedToReceiveAd event received with message: "
expect log "LoadRewardedAd"
expect log "HandleRewardBasedVideoFailedToLoad event received with message: "
clear-log
wait 3
expect log "LoadInterstitial"
expect log "HandleFailedToReceiveAd event received with message: "
clear-log
wait 3
expect log "LoadInterstitial"
ad-load interstitial ok
clear-log
wait 3
expect log "LoadInterstitial"
expect log "HandleAdLoaded event received"
# The rewarded video still fails and keeps retrying.
expect log "HandleRewardBasedVideoFailedToLoad event received with message: "
