# A tower's information panel and range circle, with bonds lit and items worn.
wait 100
touch @tag:Tower[0]
wait 0.2
expect count type:Allbond == 1
