#version 330

// Signed-distance-field text: the alpha channel holds the distance, 0.5 on the edge.
in vec2 fragTexCoord;
in vec4 fragColor;

uniform sampler2D tex;
uniform vec4 colDiffuse;

out vec4 finalColor;

void main() {
    float d = texture(tex, fragTexCoord).a - 0.5;
    float w = length(vec2(dFdx(d), dFdy(d)));
    finalColor = vec4(fragColor.rgb, fragColor.a * smoothstep(-w, w, d));
}
