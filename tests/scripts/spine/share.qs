# The title's share buttons: the Twitter post keeps "+" for blanks and
# carries the seven hashtags in order; the LINE message writes blanks as
# %20. Both addresses are compared whole ("url" matches from the start and
# the addresses end where the text does).
wait 0.6
clear-log
tap TitleManager.OpenWeb(1)
expect played tap
expect url "https://twitter.com/intent/tweet?text=%E3%83%9F%E3%82%B9%E3%83%86%E3%83%AA%E3%83%BC%E8%84%B1%E5%87%BA%E3%82%B2%E3%83%BC%E3%83%A0%E3%80%8CQuorrin%E3%80%8D%0A%E6%89%8B%E3%81%8C%E3%81%8B%E3%82%8A%E3%82%92%E9%9B%86%E3%82%81%E3%81%AA%E3%81%8C%E3%82%89%E5%AF%86%E5%AE%A4%E3%81%A7%E8%B5%B7%E3%81%8D%E3%81%9F%E4%BA%8B%E4%BB%B6%E3%81%AE%E6%A0%B8%E5%BF%83%E3%81%AB%E8%BF%AB%E3%82%8C%EF%BC%81%0AiOS%3A+https%3A%2F%2Fexample.invalid%2Fplaceholder%2Fquorrin%2Fapp-store+%0AAndroid%3A+https%3A%2F%2Fexample.invalid%2Fplaceholder%2Fquorrin%2Fgoogle-play%0A&hashtags=Quorrin%2C%E8%84%B1%E5%87%BA%E3%82%B2%E3%83%BC%E3%83%A0%2C%E6%96%B0%E4%BD%9C%2C%E7%84%A1%E6%96%99%2C%E6%8E%A8%E7%90%86%2C%E8%AC%8E%E8%A7%A3%E3%81%8D%2C%E3%83%9F%E3%82%B9%E3%83%86%E3%83%AA%E3%83%BC"
expect url-contains "+https%3A%2F%2F"
tap TitleManager.OpenWeb(2)
expect url "https://line.me/R/msg/text/?%E3%83%9F%E3%82%B9%E3%83%86%E3%83%AA%E3%83%BC%E8%84%B1%E5%87%BA%E3%82%B2%E3%83%BC%E3%83%A0%E3%80%8CQuorrin%E3%80%8D%0A%E6%89%8B%E3%81%8C%E3%81%8B%E3%82%8A%E3%82%92%E9%9B%86%E3%82%81%E3%81%AA%E3%81%8C%E3%82%89%E5%AF%86%E5%AE%A4%E3%81%A7%E8%B5%B7%E3%81%8D%E3%81%9F%E4%BA%8B%E4%BB%B6%E3%81%AE%E6%A0%B8%E5%BF%83%E3%81%AB%E8%BF%AB%E3%82%8C%EF%BC%81%20%0AiOS%3A%20https%3A%2F%2Fexample.invalid%2Fplaceholder%2Fquorrin%2Fapp-store%20%0AAndroid%3A%20https%3A%2F%2Fexample.invalid%2Fplaceholder%2Fquorrin%2Fgoogle-play%0A"
expect url-lacks "+"
expect url-lacks "hashtags"
expect scene TitleScene
