extends Node
# One counting behaviour of the dispatch workload. The first and the last in the tree note the
# time, so a frame's dispatch is measured without the rest of the frame.
var count = 0
var mark = 0  # 1: the first counter, 2: the last

func _process(_delta):
	count += 1
	if mark != 0:
		get_tree().counter_mark(mark)
