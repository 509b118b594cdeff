extends SceneTree
# One workload per run, chosen by $PEER_WORKLOAD (load, triggers, dispatch), reading the data
# bench/peer/generate.py wrote to $HOLLYFEN_PEER_DATA. Prints one line: "peer <measure> <value>".

var data_dir = ""
var workload = ""
var frames = 0
var enters = 0
var probes = []
var probe_data = []
var steps = 0
var dt = 0.02
var fold = 0.0
var counters = 0


func _init():
	data_dir = OS.get_environment("HOLLYFEN_PEER_DATA")
	workload = OS.get_environment("PEER_WORKLOAD")
	if workload == "load":
		measure_load()
		quit()
	elif workload == "triggers":
		make_field()
	elif workload == "dispatch":
		make_counters()
	else:
		print("peer: unknown workload '%s'" % workload)
		quit(2)


func read_json(name):
	var f = File.new()
	if f.open(data_dir + "/" + name, File.READ) != OK:
		print("peer: cannot read %s" % name)
		quit(1)
		return null
	var result = JSON.parse(f.get_as_text())
	f.close()
	return result.result


func median(list):
	list.sort()
	return list[list.size() / 2]


func measure_load():
	var tscn = data_dir + "/scene_2000.tscn"
	var scn = data_dir + "/scene_2000.scn"
	var first = ResourceLoader.load(tscn, "PackedScene", true)
	ResourceSaver.save(scn, first)
	for path in [tscn, scn]:
		var times = []
		var nodes = 0
		for i in range(15):
			var t0 = OS.get_ticks_usec()
			var packed = ResourceLoader.load(path, "PackedScene", true)
			var scene = packed.instance()
			times.append(OS.get_ticks_usec() - t0)
			nodes = count_nodes(scene) - 1
			scene.free()
		print("peer load_%s_ms %.3f nodes=%d" % [path.get_extension(), median(times) / 1000.0, nodes])


func count_nodes(n):
	var total = 1
	for c in n.get_children():
		total += count_nodes(c)
	return total


func make_field():
	var d = read_json("triggers.json")
	steps = int(d["steps"])
	dt = float(d["dt"])
	fold = float(d["fold"])
	var half = float(d["box"]) / 2.0
	for v in d["volumes"]:
		var area = Area.new()
		var shape = CollisionShape.new()
		shape.shape = BoxShape.new()
		shape.shape.extents = Vector3(half, half, half)
		area.add_child(shape)
		area.translation = Vector3(v[0], v[1], v[2])
		area.connect("body_entered", self, "_on_enter")
		root.add_child(area)
	for p in d["probes"]:
		var body = KinematicBody.new()
		var shape = CollisionShape.new()
		shape.shape = SphereShape.new()
		shape.shape.radius = float(d["probe_radius"])
		body.add_child(shape)
		var start = Vector3(p["start"][0], p["start"][1], p["start"][2])
		body.translation = start
		root.add_child(body)
		probes.append(body)
		probe_data.append([start, Vector3(p["velocity"][0], p["velocity"][1], p["velocity"][2])])


func folded(x):
	var period = 2.0 * fold
	x = fmod(x, period)
	if x < 0:
		x += period
	return period - x if x > fold else x


func _on_enter(_body):
	enters += 1


func make_counters():
	counters = int(read_json("counters.json")["behaviours"])
	var script = load("res://counter.gd")
	for i in range(counters):
		var n = Node.new()
		n.set_script(script)
		if i == 0:
			n.mark = 1
		elif i == counters - 1:
			n.mark = 2
		root.add_child(n)


# Each physics frame: probes move to where the data puts them at this step. With the render
# loop off a frame is little more than its physics step, so the time from one physics frame to
# the next is what one step of the field costs (signals included).
var last_usec = 0
var stepping_usec = 0

func _iteration(_delta):
	if workload != "triggers":
		return false
	var now = OS.get_ticks_usec()
	if frames >= 2:
		stepping_usec += now - last_usec
	last_usec = now
	frames += 1
	if frames > steps + 1:
		print("peer triggers_us_per_step %.1f enters=%d" % [float(stepping_usec) / steps, enters])
		quit()
		return false
	var step = frames - 1
	for i in range(probes.size()):
		var at = probe_data[i][0] + probe_data[i][1] * (dt * step)
		probes[i].translation = Vector3(folded(at.x), at.y, folded(at.z))
	return false


var first_usec = 0
var dispatch_usec = 0
var measured = 0

func counter_mark(mark):
	if mark == 1:
		first_usec = OS.get_ticks_usec()
	elif frames > 10:
		dispatch_usec += OS.get_ticks_usec() - first_usec
		measured += 1


func _idle(_delta):
	if workload != "dispatch":
		return false
	frames += 1
	if frames >= 310:
		print("peer dispatch_ns_per_behaviour %.1f" % (dispatch_usec * 1000.0 / (measured * counters)))
		quit()
	return false
